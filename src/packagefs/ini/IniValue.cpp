#include "packagefs/ini/IniValue.h"

#include "engine/base/Text.h"

const IniValue IniValue::Default;

std::optional<bool> IniValue::TryConvertBool() const {
    return Value ? ParseBool(Trim(*Value)) : std::nullopt;
}

std::optional<int> IniValue::TryConvertInt() const {
    return Value ? ParseInt(*Value) : std::nullopt;
}

std::optional<double> IniValue::TryConvertDouble() const {
    return Value ? ParseDouble(*Value) : std::nullopt;
}

std::string IniValue::GetString(bool allowOuterQuotes, bool preserveWhitespace) const {
    if (!Value) return {};
    std::string_view text = *Value;
    const std::string_view trimmed = Trim(text);
    if (allowOuterQuotes && trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"') {
        text = trimmed.substr(1, trimmed.size() - 2);
    }
    return std::string(preserveWhitespace ? text : Trim(text));
}

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Vocabulary.h"

/// One value of an ini document: its text as it was written, or none.
struct IniValue {
    IniValue() = default;
    IniValue(std::string text) : Value(std::move(text)) {}
    IniValue(std::string_view text) : Value(text) {}
    IniValue(const char* text) : Value(text) {}
    /// Booleans become "True" and "False".
    template <class T>
    requires std::is_arithmetic_v<T> IniValue(T value) : Value(ToText(value)) {}

    static const IniValue Default;

    // White space around the text is ignored.
    std::optional<bool> TryConvertBool() const;
    std::optional<int> TryConvertInt() const;
    std::optional<double> TryConvertDouble() const;
    bool ToBool(bool fallback = false) const { return TryConvertBool().value_or(fallback); }
    int ToInt(int fallback = 0) const { return TryConvertInt().value_or(fallback); }
    double ToDouble(double fallback = 0) const { return TryConvertDouble().value_or(fallback); }

    /// Trimmed and without a pair of outer double quotes, unless told otherwise; empty when there is no text.
    std::string GetString(bool preserveWhitespace = false) const { return GetString(true, preserveWhitespace); }
    std::string GetString(bool allowOuterQuotes, bool preserveWhitespace) const;

    bool operator==(const IniValue&) const = default;

    std::optional<std::string> Value;
};

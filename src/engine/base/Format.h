#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vessa {

/// One value for `Format`: a number, a boolean, a text, an enumeration (as its number) or anything with `ToString()`.
class FormatArgument {
public:
    FormatArgument(bool value) : text_(value ? "True" : "False") {}
    FormatArgument(char value) : text_(1, value) {}
    FormatArgument(float value) : kind_(Kind::Float), number_(value) {}
    FormatArgument(double value) : kind_(Kind::Double), number_(value) {}
    FormatArgument(const char* value) : text_(value ? value : "") {}
    FormatArgument(std::string_view value) : text_(value) {}
    FormatArgument(std::string value) : text_(std::move(value)) {}

    template <class T>
    requires std::integral<T> || std::is_enum_v<T> FormatArgument(T value)
        : kind_(std::is_unsigned_v<T> ? Kind::Unsigned : Kind::Signed), integer_(static_cast<std::int64_t>(value)) {}

    template <class T>
    requires requires(const T& value) { value.ToString(); }
    FormatArgument(const T& value) : text_(value.ToString()) {}

    /// The text under a style such as "F2", "D3", "X", "N0", "P1" or "0.00"; an empty style gives the plain form.
    std::string Styled(std::string_view style) const;

private:
    enum class Kind { Text, Signed, Unsigned, Float, Double };

    std::string Plain() const;

    Kind kind_ = Kind::Text;
    std::int64_t integer_ = 0;
    double number_ = 0;
    std::string text_;
};

/// Fills "{0}", "{1,8}" and "{2:F1}" places; "{{" and "}}" are braces. Raises an `Error` for a malformed pattern or a
/// place without an argument.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    const std::initializer_list<FormatArgument> list = {FormatArgument(arguments)...};
    return FormatList(pattern, {list.begin(), list.size()});
}

/// The plain text form of one value.
inline std::string ToText(const FormatArgument& value) {
    return value.Styled({});
}

}  // namespace Vessa

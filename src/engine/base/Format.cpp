/*
 * Fills the numbered places of a pattern with values turned into text. FormatList walks the
 * pattern and hands what stands between braces to FillPlace, which parses the index and width,
 * asks the argument for its styled text and pads it. Styled chooses between a letter code and a
 * picture; the numeric forms share helpers that edit finished decimal text. A place that cannot be
 * filled comes back as nullopt, so that the error can quote the whole pattern.
 */
#include "engine/base/Format.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/core.h>

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace Vessa {
namespace {

constexpr int kWidestPlace = 1000;
constexpr int kMostDigits = 99;

[[noreturn]] void ThrowMalformed(std::string_view pattern) {
    throw Error("malformed format text: " + std::string(pattern));
}

/// Halves round away from zero, as people expect of a shown figure.
std::string Fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // Adding 0.0 turns a negative zero into a plain one, so -0.4 without decimals shows as "0" and
    // not "-0". If scaling overflowed, the value is printed unrounded.
    return fmt::format("{:.{}f}", std::isfinite(rounded) ? rounded + 0.0 : value, decimals);
}

std::size_t SignLength(const std::string& number) {
    return number.starts_with('-') ? 1 : 0;
}

std::size_t WholeEnd(const std::string& number) {
    return std::min(number.find('.'), number.size());
}

std::string PadWhole(std::string number, std::size_t digits) {
    const std::size_t present = WholeEnd(number) - SignLength(number);
    // The zeros go between the sign and the digits: "-7.5" padded to 3 becomes "-007.5".
    if (present < digits) number.insert(SignLength(number), digits - present, '0');
    return number;
}

std::string GroupThousands(std::string number) {
    // Works from right to left, so an insertion never shifts a position still to come:
    // "-1234567.8" becomes "-1234,567.8", then "-1,234,567.8".
    for (std::size_t end = WholeEnd(number); end > SignLength(number) + 3;) number.insert(end -= 3, 1, ',');
    return number;
}

/// A picture such as "00", "0.0#" or "#,0": a 0 is always shown, a # only when it matters.
std::string Picture(double value, std::string_view style) {
    const std::size_t first = style.find_first_of("0#");
    if (first == style.npos) return std::string(style);
    const std::size_t last = style.find_last_of("0#");
    const std::string_view digits = style.substr(first, last - first + 1);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction = digits.substr(std::min(point + 1, digits.size()));

    if (style.find('%') != style.npos) value *= 100;
    std::string number = Fixed(value, std::min(static_cast<int>(fraction.size()), kMostDigits));
    // At most one trailing zero goes for each #: under "0.0#", 2 is first "2.00" and then "2.0".
    // Under "0.##" both go, and the bare point after them.
    for (auto spare = std::ranges::count(fraction, '#'); spare > 0 && number.ends_with('0'); --spare) number.pop_back();
    if (number.ends_with('.')) number.pop_back();
    number = PadWhole(number, static_cast<std::size_t>(std::ranges::count(whole, '0')));
    if (whole.find(',') != whole.npos) number = GroupThousands(number);
    return std::string(style.substr(0, first)) + number + std::string(style.substr(last + 1));
}

/// `place` is what stands between the braces: an index, then ",width" and ":style" if wanted.
std::optional<std::string> FillPlace(std::string_view place, std::span<const FormatArgument> arguments) {
    const std::size_t colon = std::min(place.find(':'), place.size());
    // A comma after the colon belongs to the style: in "0:#,0" comma is clamped to colon, which
    // leaves the width at 0.
    const std::size_t comma = std::min(place.find(','), colon);
    const auto index = ParseInt(place.substr(0, comma));
    const auto width = comma < colon ? ParseInt(place.substr(comma + 1, colon - comma - 1)) : 0;
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
    if (!width || *width < -kWidestPlace || *width > kWidestPlace) return std::nullopt;

    std::string text = arguments[*index].Styled(place.substr(std::min(colon + 1, place.size())));
    if (*width == 0) return text;
    // The width counts UTF-16 units, not bytes. A text that is already wider is kept whole.
    const std::string padding(std::max(0, std::abs(*width) - Utf16Length(text)), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatArgument::Plain() const {
    switch (kind_) {
        case Kind::Text: return text_;
        case Kind::Signed: return std::to_string(integer_);
        case Kind::Unsigned: return std::to_string(static_cast<std::uint64_t>(integer_));
        case Kind::Float:
        case Kind::Double: break;
    }
    if (std::isnan(number_)) return "NaN";
    if (std::isinf(number_)) return number_ < 0 ? "-Infinity" : "Infinity";
    // Printing at float precision shows 0.1f as "0.1" rather than with the extra digits of its
    // double value.
    return kind_ == Kind::Float ? fmt::format("{}", static_cast<float>(number_)) : fmt::format("{}", number_);
}

std::string FormatArgument::Styled(std::string_view style) const {
    // Integers leave number_ at 0, so the finite test diverts only NaN and the infinities.
    if (style.empty() || kind_ == Kind::Text || !std::isfinite(number_)) return Plain();
    const bool isInteger = kind_ == Kind::Signed || kind_ == Kind::Unsigned;
    const double value = isInteger ? static_cast<double>(integer_) : number_;
    const auto given = ParseInt(style.substr(1));
    // A letter code is one character and at most a number from 0 to 99. Any other longer style is
    // a picture, such as "0.0#".
    if (style.size() > 1 && (!given || *given < 0 || *given > kMostDigits)) return Picture(value, style);

    switch (style[0]) {
        case 'F':
        case 'f': return Fixed(value, given.value_or(2));
        case 'N':
        case 'n': return GroupThousands(Fixed(value, given.value_or(2)));
        case 'P':
        case 'p': return GroupThousands(Fixed(value * 100, given.value_or(2))) + " %";
        case 'G':
        case 'g': return Plain();
        case 'D':
        case 'd':
            if (!isInteger) ThrowMalformed(style);
            return PadWhole(Plain(), given.value_or(0));
        case 'X':
        case 'x': {
            if (!isInteger) ThrowMalformed(style);
            // A negative integer shows its 64-bit two's complement, so -1 gives sixteen f digits.
            const std::string hex =
                PadWhole(fmt::format("{:x}", static_cast<std::uint64_t>(integer_)), given.value_or(0));
            return style[0] == 'X' ? ToUpper(hex) : hex;
        }
        default: return Picture(value, style);
    }
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '{' && c != '}') {
            text += c;
        } else if (i + 1 < pattern.size() && pattern[i + 1] == c) {
            text += pattern[i++];
        } else {
            // The first closing brace ends the place, so a style cannot contain one.
            const std::size_t end = pattern.find('}', i);
            if (c == '}' || end == pattern.npos) ThrowMalformed(pattern);
            const auto filled = FillPlace(pattern.substr(i + 1, end - i - 1), arguments);
            if (!filled) ThrowMalformed(pattern);
            text += *filled;
            i = end;
        }
    }
    return text;
}

}  // namespace Vessa

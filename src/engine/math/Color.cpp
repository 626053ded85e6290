/*
 * Parses color text, turns float channels into bytes and prints both kinds of color. A name is
 * first swapped for its hex code, so names and codes share one path through the parser.
 */
#include "engine/math/Color.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/base/Format.h"
#include "engine/base/Text.h"

namespace Vessa {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"white", "#fff"},     {"black", "#000"},     {"red", "#f00"},       {"green", "#008000"},
    {"lime", "#0f0"},      {"blue", "#00f"},      {"yellow", "#ff0"},    {"cyan", "#0ff"},
    {"magenta", "#f0f"},   {"orange", "#ffa500"}, {"grey", "#808080"},   {"gray", "#808080"},
    {"purple", "#800080"}, {"brown", "#a52a2a"},  {"silver", "#c0c0c0"}, {"clear", "#0000"},
};

// The tests come before the cast, so it only sees values that fit a byte. NaN fails both and gives
// 0, while 0.5 gives 127.5, rounded to 128.
std::uint8_t ToByte(float channel) {
    return channel >= 1 ? 255 : channel > 0 ? static_cast<std::uint8_t>(std::lround(channel * 255)) : 0;
}

}  // namespace

std::optional<Color> Color::TryParse(std::string_view text) {
    for (const auto& [name, code] : kNamedColors) {
        if (EqualsIgnoreCase(text, name)) text = code;
    }
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    // One digit a channel for up to four digits, else two. Lengths such as 0, 5 and 7 then fail
    // the next test.
    const std::size_t digits = text.size() <= 4 ? 1 : 2;
    if (text.size() != 3 * digits && text.size() != 4 * digits) return std::nullopt;

    // Alpha stays 1 when the text has only three channels.
    float channels[4] = {0, 0, 0, 1};
    for (float* channel = channels; !text.empty(); text.remove_prefix(digits)) {
        unsigned value = 0;
        // Stopping short of the full width means a character that is not a hex digit.
        if (std::from_chars(text.data(), text.data() + digits, value, 16).ptr != text.data() + digits)
            return std::nullopt;
        *channel++ = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToString() const {
    return Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", r, g, b, a);
}

Color32 Color32::From(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

std::string Color32::ToString() const {
    return Format("RGBA({0}, {1}, {2}, {3})", r, g, b, a);
}

}  // namespace Vessa

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vessa {

/// Channels from 0 to 1; opaque black by default.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static const Color white, black, gray, clear, red, green, blue, yellow;

    /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a common name such as "red".
    static std::optional<Color> TryParse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    std::string ToString() const;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
};
inline constexpr Color Color::white{1, 1, 1}, Color::black{0, 0, 0}, Color::gray{0.5f, 0.5f, 0.5f},
    Color::clear{0, 0, 0, 0}, Color::red{1, 0, 0}, Color::green{0, 1, 0}, Color::blue{0, 0, 1}, Color::yellow{1, 1, 0};

/// A byte a channel, as in pixels and vertices.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    /// Clamps and rounds.
    static Color32 From(Color color);
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    std::string ToString() const;

    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace Vessa

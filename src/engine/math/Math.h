#pragma once

#include <cmath>

namespace Vessa::Math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

/// Unlike `std::clamp`, defined for `low` above `high`: the low bound is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// For numbers, vectors and colours.
template <class T>
constexpr T LerpUnclamped(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <class T>
constexpr T Lerp(const T& a, const T& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
/// Where `value` lies from `a` (0) to `b` (1), clamped; 0 when they are equal.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0 : Clamp01((value - a) / (b - a));
}

/// 1 for zero.
constexpr float Sign(float value) {
    return value < 0 ? -1 : 1;
}

bool Approximately(float a, float b);
float MoveTowards(float from, float to, float maxStep);
/// `value` wrapped into [0, length].
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one angle to another, in degrees from -180 to 180.
float DeltaAngle(float from, float to);
/// One step of a critically damped spring that reaches `to` in about `smoothTime` seconds.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);

/// Truncates toward zero. Unlike a cast it is defined for every input: it saturates, and NaN gives 0.
int ToInt(double value);
inline int FloorToInt(double value) {
    return ToInt(std::floor(value));
}
inline int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}
/// Halves go to the even neighbour.
inline int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

}  // namespace Vessa::Math

/*
 * Scalar helpers without state of their own; SmoothDamp keeps its velocity in the caller's
 * variable. Repeat does the wrapping for PingPong and DeltaAngle.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <limits>

namespace Vessa::Math {

bool Approximately(float a, float b) {
    // The tolerance scales with the inputs, so nothing but zero itself matches zero.
    return std::abs(b - a) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float Repeat(float value, float length) {
    // Repeat(-30, 360) floors -0.083 to -1 and gives 330. The clamp catches rounding past either
    // end.
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    const float frequency = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-frequency * deltaTime);
    const float offset = from - to;
    const float drift = (velocity + frequency * offset) * deltaTime;
    // `drift` needs the old velocity, so it is worked out before this overwrite.
    velocity = (velocity - frequency * drift) * decay;
    return to + (offset + drift) * decay;
}

int ToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // Clamping comes before the cast, which is undefined for values an int cannot hold.
    return std::isnan(value) ? 0 : static_cast<int>(Clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace Vessa::Math

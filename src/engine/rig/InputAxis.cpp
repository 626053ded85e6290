/*
 * Turns held input into a speed that eases toward its target, and moves a value by it within a
 * range.
 */
#include "engine/rig/InputAxis.h"

#include "engine/math/Math.h"

namespace Vessa {

InputAxis::InputAxis(float min, float max, bool wraps, float maxSpeed)
    : value((min + max) / 2), maxSpeed(maxSpeed), min_(min), max_(max), wraps_(wraps) {}

void InputAxis::Advance(float seconds) {
    const float wanted = (invertInput ? -inputValue : inputValue) * maxSpeed;
    const bool slowing = std::abs(wanted) < std::abs(speed_);
    speed_ = Math::Lerp(wanted, speed_, RemainingAfter(seconds, slowing ? decelTime : accelTime));
    if (!std::isfinite(speed_)) Halt();

    value += speed_ * seconds;
    if (!std::isfinite(value)) value = (min_ + max_) / 2;
    if (value >= min_ && value <= max_) return;
    // In a range from -180 to 180, 190 wraps to -180 + 10 = -170 and keeps its speed.
    value = wraps_ ? min_ + Math::Repeat(value - min_, max_ - min_) : Math::Clamp(value, min_, max_);
    if (!wraps_) Halt();
}

float RemainingAfter(float seconds, float dampTime) {
    // Half of dampTime leaves a tenth, since 0.01 to the power 0.5 is 0.1.
    return dampTime > 0 ? std::pow(0.01f, seconds / dampTime) : 0;
}

}  // namespace Vessa

#pragma once

#include "engine/object/Ref.h"

namespace Vessa {

/// A value that input drives, with inertia.
class InputAxis : public Shared {
public:
    /// Beyond its range it wraps round, or else stops.
    InputAxis(float min, float max, bool wraps, float maxSpeed);

    float value;
    /// The share of `maxSpeed` to move at; it may exceed 1. It holds until it is set again.
    float inputValue = 0;
    bool invertInput = false;
    /// Per second.
    float maxSpeed;
    /// Seconds to take up a higher speed, and a lower one.
    float accelTime = 0.1f;
    float decelTime = 0.1f;

    void Advance(float seconds);
    void Halt() { speed_ = 0; }

    static void Describe(Type<InputAxis>& type);

private:
    float min_, max_;
    bool wraps_;
    float speed_ = 0;
};

/// The share of a difference that remains after `seconds`, when a hundredth remains after `dampTime`.
float RemainingAfter(float seconds, float dampTime);

}  // namespace Vessa

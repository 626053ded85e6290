/*
 * Keeps scaled and unscaled time as running totals, and hands out fixed steps from a backlog of
 * scaled time. Advance comes once at the start of a frame, then BeginFixedStep is called until it
 * returns false, which also switches Delta back to the frame's step.
 */
#include "engine/frame/Time.h"

#include <algorithm>

#include "engine/frame/Clock.h"
#include "engine/reflect/Type.h"

namespace Vessa {

void Time::SetFixedDelta(float seconds) {
    // The lower limit keeps each fixed step above zero, so that the backlog shrinks and the loop
    // over it ends. NaN also lands on the limit.
    fixedDelta_ = seconds > 0.001f ? std::min(seconds, 10.0f) : 0.001f;
}

void Time::SetScale(float scale) {
    scale_ = scale > 0 ? std::min(scale, 100.0f) : 0;
}

void Time::Advance(double seconds) {
    // A frame of 1 s at scale 2 adds 1 s to unscaled time but only about 0.67 s here.
    const double scaled = std::min<double>(seconds, kMaximumDelta) * scale_;
    ++frameCount_;
    unscaledDelta_ = static_cast<float>(seconds);
    unscaledNow_ += seconds;
    delta_ = static_cast<float>(scaled);
    now_ += scaled;
    fixedBacklog_ += scaled;
}

bool Time::BeginFixedStep() {
    constexpr double kRounding = 1e-7;  // A frame of exactly one fixed step takes exactly one.
    inFixedStep_ = fixedBacklog_ + kRounding >= fixedDelta_;
    if (inFixedStep_) fixedBacklog_ -= fixedDelta_;
    return inFixedStep_;
}

void Time::Describe(Type<Time>& type) {
    type.Property("deltaTime", &Delta)
        .Property("unscaledDeltaTime", &UnscaledDelta)
        .Property("time", &PreciseNow)
        .Property("unscaledTime", &PreciseUnscaledNow)
        .Property("realTime", &Clock::Seconds)
        .Property("frameCount", &FrameCount)
        .Property("fixedDeltaTime", &FixedDelta, &SetFixedDelta)
        .Property("timeScale", &Scale, &SetScale);
}

}  // namespace Vessa

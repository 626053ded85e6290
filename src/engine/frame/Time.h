#pragma once

#include "engine/object/Ref.h"

namespace Vessa {

/// Game time, in seconds. It moves only when a frame begins, by the step that the host gives.
class Time {
public:
    /// A longer frame counts as this long in scaled time, so that a stall does not make things jump.
    static constexpr float kMaximumDelta = 1.0f / 3;

    /// The frame's scaled step; during a fixed step, the fixed one.
    static float Delta() { return inFixedStep_ ? fixedDelta_ : delta_; }
    static float UnscaledDelta() { return unscaledDelta_; }
    static float Now() { return static_cast<float>(now_); }
    static float UnscaledNow() { return static_cast<float>(unscaledNow_); }
    static double PreciseNow() { return now_; }
    static double PreciseUnscaledNow() { return unscaledNow_; }
    /// 1 during the first frame.
    static int FrameCount() { return frameCount_; }

    static float FixedDelta() { return fixedDelta_; }
    /// Kept between a millisecond and ten seconds.
    static void SetFixedDelta(float seconds);
    static float Scale() { return scale_; }
    /// Kept between 0 and 100.
    static void SetScale(float scale);

    static void Describe(Type<Time>& type);

private:
    friend class FrameLoop;

    static void Advance(double seconds);
    /// True while a fixed step is due; false ends the last one.
    static bool BeginFixedStep();

    static inline double now_ = 0;
    static inline double unscaledNow_ = 0;
    static inline double fixedBacklog_ = 0;
    static inline float delta_ = 0;
    static inline float unscaledDelta_ = 0;
    static inline float fixedDelta_ = 0.02f;
    static inline float scale_ = 1;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace Vessa

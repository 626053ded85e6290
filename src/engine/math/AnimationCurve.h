#pragma once

#include <vector>

namespace Vessa {

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slopes, in value a second. An infinite one holds the value until the next key.
    float inTangent = 0;
    float outTangent = 0;
};

/// A cubic curve through keys that stand in order of time.
struct AnimationCurve {
    std::vector<Keyframe> keys;

    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve Constant(float startTime, float endTime, float value);

    /// Holds the first and last values outside the keys; 0 without keys.
    float Evaluate(float time) const;
};

}  // namespace Vessa

/*
 * Builds two-key curves and evaluates a curve as cubic Hermite pieces, one between each pair of
 * neighboring keys.
 */
#include "engine/math/AnimationCurve.h"

#include <cmath>

namespace Vessa {

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // Two keys at one time would divide by zero.
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return {{{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}}};
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue}, {endTime, endValue}}};
}

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
    return EaseInOut(startTime, value, endTime, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // The negated test also catches a NaN time.
    if (!(time > keys.front().time)) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& from = keys[i - 1];
        const Keyframe& to = keys[i];
        // With keys in order, what gets past here has from.time <= time < to.time, so the span is
        // above zero even when two keys share a time.
        if (time >= to.time) continue;
        if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;
        const float span = to.time - from.time;
        const float t = (time - from.time) / span;
        const float rest = 1 - t;
        // For a line from 0 to 10 over 2 seconds, slope 5, time 0.5 gives t = 0.25 and 1.5625 +
        // 0.9375 = 2.5.
        return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
               span * t * rest * (from.outTangent * rest - to.inTangent * t);
    }
    return keys.back().value;
}

}  // namespace Vessa

#pragma once

#include "engine/frame/Clock.h"

namespace Tessel {

/// The bounds of one slice of work, in seconds of real time.
struct TimeBreak {
    static float nowTime() { return static_cast<float>(Vessa::Clock::Seconds()); }

    void ReStart(float interval, float fewestTicks, float mostTicks) {
        const float now = nowTime();
        *this = {now, now + interval, fewestTicks, mostTicks};
    }
    /// The bounds are only recorded: no slice is cut short.
    bool IsBreak() const { return false; }

    float beginTime = 0;
    float maxTime = 0;
    float minTick = 0;
    float maxTick = 0;
};

}  // namespace Tessel

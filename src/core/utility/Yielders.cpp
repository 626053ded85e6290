/*
 * Makes waits for sequences, counts the requests and maps nearly equal durations to one stored
 * value.
 */
#include "core/utility/Yielders.h"

#include <cmath>
#include <set>

#include "engine/base/Immortal.h"

namespace {

constexpr float kSameDuration = 0.00001f;

struct Durations : std::set<float> {};

}  // namespace

Wait Yielders::EndOfFrame() {
    ++_internalCounter;
    return Vessa::EndOfFrame();
}

Wait Yielders::FixedUpdate() {
    ++_internalCounter;
    return NextFixedStep();
}

Wait Yielders::GetWaitForSeconds(float seconds) {
    ++_internalCounter;
    // NaN would break the ordering of the set, so it bypasses the cache.
    if (!Enabled || std::isnan(seconds)) return Seconds(seconds);
    Durations& durations = Immortal<Durations>();
    // The set is sorted, so only the first duration inside the lower bound needs checking: with 2
    // stored, 2.000005 gives 2.
    const auto nearest = durations.lower_bound(seconds - kSameDuration);
    if (nearest != durations.end() && *nearest <= seconds + kSameDuration) return Seconds(*nearest);
    durations.insert(nearest, seconds);
    return Seconds(seconds);
}

void Yielders::ClearWaitForSeconds() {
    Immortal<Durations>().clear();
}

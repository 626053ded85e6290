/*
 * Computes what a clip's tracks give at a time, and which events a step of playback crosses.
 * `SetTracks` refuses keys that do not fit or are out of order, and sampling builds on that: it
 * finds the keys around the time by binary search and mixes them as the interpolation asks. Events
 * are found by their distance from the start of the step, which lets forward, backward and looping
 * playback share one path.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

constexpr int kMaxWidth = 4;
constexpr std::size_t kValuesInCubicKey = 3;
/// A step over many passes of a short clip delivers the events of the last few only.
constexpr double kMaxPassesInStep = 4;

// The slopes must already be scaled to the span between the keys. Halfway, the factors are 0.5,
// 0.125, 0.5 and -0.125, in the order of the arguments.
Vector4 Hermite(Vector4 from, Vector4 outSlope, Vector4 to, Vector4 inSlope, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return from * (2 * t3 - 3 * t2 + 1) + outSlope * (t3 - 2 * t2 + t) + to * (3 * t2 - 2 * t3) + inSlope * (t3 - t2);
}

Vector4 SlerpRotations(Vector4 a, Vector4 b, float t) {
    const Quaternion q = Quaternion::Slerp({a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}, t);
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

// Two linear keys with 6 values give 3; two cubic keys need 18 for that. Without times it gives 0
// before anything is divided.
int ClipTrack::Width() const {
    const std::size_t count = times.size() * (interpolation == Interpolation::Cubic ? kValuesInCubicKey : 1);
    if (count == 0 || values.size() % count != 0 || values.size() / count > kMaxWidth) return 0;
    return static_cast<int>(values.size() / count);
}

Vector4 ClipTrack::Sample(float time) const {
    const std::size_t width = Width();
    const bool cubic = interpolation == Interpolation::Cubic;
    const auto read = [&](std::size_t index) {
        float numbers[kMaxWidth] = {};
        std::copy_n(values.data() + index * width, width, numbers);
        return Vector4{numbers[0], numbers[1], numbers[2], numbers[3]};
    };
    const auto valueOf = [&](std::size_t key) { return read(cubic ? key * kValuesInCubicKey + 1 : key); };

    // The first key after `time`, so the two keys never share a time and the span is above 0. With
    // times 0, 1, 1, 2, sampling at 1 starts from the second of the equal keys.
    const std::size_t next = std::upper_bound(times.begin(), times.end(), time) - times.begin();
    if (next == 0) return valueOf(0);
    const std::size_t key = next - 1;
    if (next == times.size() || interpolation == Interpolation::Step) return valueOf(key);

    const float span = times[next] - times[key];
    float t = Math::InverseLerp(times[key], times[next], time);
    if (cubic) {
        // Slopes are stored per second: 2 over a span of 0.5 counts as 1.
        return Hermite(valueOf(key), read(key * kValuesInCubicKey + 2) * span, valueOf(next),
                       read(next * kValuesInCubicKey) * span, t);
    }
    if (interpolation == Interpolation::Smooth) t = t * t * (3 - 2 * t);
    if (width == kMaxWidth && property == "rotation") return SlerpRotations(valueOf(key), valueOf(next), t);
    return Math::LerpUnclamped(valueOf(key), valueOf(next), t);
}

void ClipTrack::Describe(Type<ClipTrack>& type) {
    type.Field("path", &ClipTrack::path, Stored)
        .Field("component", &ClipTrack::component, Stored)
        .Field("property", &ClipTrack::property, Stored)
        .Field("interpolation", &ClipTrack::interpolation, Stored)
        .Field("times", &ClipTrack::times, Stored)
        .Field("values", &ClipTrack::values, Stored);
}

void ClipEvent::Describe(Type<ClipEvent>& type) {
    type.Field("time", &ClipEvent::time, Stored)
        .Field("method", &ClipEvent::method, Stored)
        .Field("argument", &ClipEvent::argument, Stored);
}

float AnimationClip::Length() const {
    float length = 0;
    for (const ClipTrack& track : tracks) {
        if (!track.times.empty()) length = std::max(length, track.times.back());
    }
    for (const ClipEvent& event : events) length = std::max(length, event.time);
    return length;
}

void AnimationClip::CollectEvents(const Stretch& stretch, std::vector<ClipEvent>& due) const {
    if (events.empty()) return;
    const double direction = stretch.to < stretch.from ? -1 : 1;
    const double length = Length();
    const bool wraps = stretch.loops && length > 0;
    const double span = std::abs(stretch.to - stretch.from);

    std::vector<std::pair<double, const ClipEvent*>> passed;
    for (const ClipEvent& event : events) {
        // Counted along the direction of play: from 1 back to 0.4, an event at 0.7 lies at 0.3.
        double distance = (event.time - stretch.from) * direction;
        if (wraps) {
            // An event at the far end belongs to the end of a pass, not to the start of the first.
            const bool atFarEnd = distance == length;
            // Brings it into the first pass ahead: from 1.9 in a 2 second loop, an event at 0.05
            // is at -1.85 and becomes 0.15.
            if (!atFarEnd) distance -= std::floor(distance / length) * length;
        }
        // A 10 second step over a 1 second loop reaches only to 4, so an event at 0.5 is given
        // four times.
        const double last = wraps ? std::min(span, length * kMaxPassesInStep) : span;
        for (; distance >= 0 && distance <= last; distance += length) {
            // An event right at the start was already given as the end of the step before, unless
            // playback has just begun.
            if (distance > 0 || stretch.withStart) passed.emplace_back(distance, &event);
            if (!wraps) break;
        }
    }
    std::stable_sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, event] : passed) due.push_back(*event);
}

void AnimationClip::SetTracks(std::vector<ClipTrack> newTracks) {
    // Finite times are checked before the order, which a NaN would make meaningless. Nothing is
    // replaced until all tracks have passed.
    for (const ClipTrack& track : newTracks) {
        const auto isFinite = [](float time) { return std::isfinite(time); };
        if (track.Width() == 0 || !std::ranges::all_of(track.times, isFinite) || !std::ranges::is_sorted(track.times)) {
            throw Error(Format("The track for '{0}' of '{1}' needs ascending times and one to four values for each",
                               track.property, track.path));
        }
    }
    tracks = std::move(newTracks);
}

void AnimationClip::Extend(const Ref<AnimationClip>& base) {
    // A vector cannot insert a range of itself, so a clip that names itself is left alone.
    if (!base || base == this) return;
    tracks.insert(tracks.begin(), base->tracks.begin(), base->tracks.end());
    if (Name().empty()) SetName(base->Name());
}

// `from` reads as empty, since its tracks have been copied into `tracks`. `SetTracks` replaces
// everything, so `from` has to be applied after it.
void AnimationClip::Describe(Type<AnimationClip>& type) {
    type.Property(
            "tracks", [](const AnimationClip& clip) { return clip.tracks; }, &AnimationClip::SetTracks, Stored)
        .Property(
            "from", [](const AnimationClip&) { return Ref<AnimationClip>(); }, &AnimationClip::Extend, Stored)
        .Field("events", &AnimationClip::events, Stored)
        .Field("loop", &AnimationClip::loop, Stored | Script)
        .Property("length", &AnimationClip::Length);
}

}  // namespace Vessa

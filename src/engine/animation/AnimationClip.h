#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Object.h"
#include "engine/reflect/Value.h"

namespace Vessa {

enum class Interpolation { Linear, Step, Smooth, Cubic };

/// How one value of one object changes over a clip.
struct ClipTrack {
    /// The object, below the animated one; empty for that one itself.
    std::string path;
    /// The dotted name of a component of that object; empty for the object itself.
    std::string component;
    /// Of the object: "position", "rotation", "scale" (all local) or "active". Of a component: a stored member that is
    /// a number, a boolean, a vector or a colour.
    std::string property;
    Interpolation interpolation = Interpolation::Linear;
    /// Ascending.
    std::vector<float> times;
    /// One to four numbers for each time. A rotation is three Euler angles or a quaternion. A cubic key is three such
    /// values: in tangent, value, out tangent.
    std::vector<float> values;

    /// Numbers in one value; 0 when `times` and `values` do not fit each other.
    int Width() const;
    /// Holds the first and last values outside the keys. Needs a `Width()`.
    Vector4 Sample(float time) const;

    static void Describe(Type<ClipTrack>& type);
};

/// A message that the animated object receives when playback passes `time`.
struct ClipEvent {
    float time = 0;
    std::string method;
    Value argument;

    static void Describe(Type<ClipEvent>& type);
};

/// Tracks and events over time. docs/animation.md has the JSON form.
class AnimationClip : public Object {
public:
    /// What one step of playback has covered, in seconds; it may run backwards, and over several passes.
    struct Stretch {
        double from = 0;
        double to = 0;
        bool loops = false;
        /// Playback has just begun, so an event right at `from` is still due.
        bool withStart = false;
    };

    std::vector<ClipTrack> tracks;
    /// In any order.
    std::vector<ClipEvent> events;
    bool loop = false;

    /// Seconds up to the last key or event.
    float Length() const;
    /// Appends the events of the stretch, in the order in which they were passed.
    void CollectEvents(const Stretch& stretch, std::vector<ClipEvent>& due) const;
    /// Raises an `Error` for a track whose keys make no sense.
    void SetTracks(std::vector<ClipTrack> newTracks);

    static void Describe(Type<AnimationClip>& type);

private:
    /// Takes another clip's tracks, and its name if this has none: how a model's clip is given events.
    void Extend(const Ref<AnimationClip>& base);
};

}  // namespace Vessa

#pragma once

#include <unordered_map>

#include "engine/animation/AnimationClip.h"

namespace Vessa {

class Component;
class Member;
class Transform;

/// Blends clips and writes the result into a hierarchy. A clip's objects are looked up when it is first added; a track
/// whose object is missing is skipped, so that one clip serves models that lack some of its parts.
class Pose {
public:
    explicit Pose(Transform& root);

    /// Adds a clip to the layer that is being blended. What the weights leave to 1 comes from the layers before, or
    /// from the value that the object had before it was animated.
    void Add(const Ref<AnimationClip>& clip, float time, float weight);
    void EndLayer(float weight = 1);
    /// Writes what was blended. Values that no clip has given this time stay, or go back to rest.
    void Apply(bool restUnused);

private:
    enum class Kind { Position, Rotation, Scale, Active, Member };

    /// One animated value.
    struct Channel {
        Ref<Component> target;
        Kind kind;
        const Member* member = nullptr;
        Vector4 rest;
        Vector4 value;
        Vector4 sum;
        float weight = 0;
        bool used = false;
        bool wasUsed = false;

        Vector4 Read() const;
        void Write(Vector4 numbers) const;
        /// A rotation and its negative are the same; sums need the one that lies near `reference`.
        Vector4 Aligned(Vector4 numbers, Vector4 reference) const;
    };

    static constexpr int kUnbound = -1;

    /// The channel of each of the clip's tracks.
    const std::vector<int>& Bind(const Ref<AnimationClip>& clip);
    int Bind(const ClipTrack& track);

    Ref<Transform> root_;
    std::vector<Channel> channels_;
    std::unordered_map<Ref<AnimationClip>, std::vector<int>> bindings_;
};

}  // namespace Vessa

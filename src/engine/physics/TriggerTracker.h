#pragma once

#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace Vessa {

class PhysicsWorld;

/// Tells `TriggerListener`s what has entered and left since the last step. Pairs that nobody listens to are not tested.
class TriggerTracker {
public:
    /// Exits come before entries, each in the order in which the objects were made.
    void Update(PhysicsWorld& world, std::span<CollisionProxy* const> carried);

private:
    struct Overlap {
        /// The ids of the two, which outlast them.
        std::pair<int, int> key;
        Ref<SceneObject> listener;
        Ref<Collider> other;
    };

    static void Examine(PhysicsWorld& world, CollisionProxy& a, CollisionProxy& b, std::vector<Overlap>& found);

    /// Sorted by key.
    std::vector<Overlap> overlaps_;
};

}  // namespace Vessa

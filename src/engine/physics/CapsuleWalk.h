#pragma once

#include <span>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Solid.h"

namespace Vessa {

/// One move of an upright capsule among solids: the geometry of a character controller.
class CapsuleWalk {
public:
    struct Contact {
        /// Index into the solids.
        std::size_t solid = 0;
        Impact impact;
    };

    struct Progress {
        /// From where the capsule began.
        Vector3 offset;
        CollisionFlags flags = CollisionFlags::None;
        std::vector<Contact> contacts;
    };

    CapsuleWalk(const Capsule& capsule, std::span<const Solid> solids, float slopeLimit, float stepHeight);

    Progress Move(Vector3 motion) const;

private:
    void LeaveOverlaps(Progress& progress) const;
    void Rise(Progress& progress, float height) const;
    void Fall(Progress& progress, float depth) const;
    void Walk(Progress& progress, Vector3 motion, bool keepToGround) const;
    /// True when a wall was in the way.
    bool Slide(Progress& progress, Vector3 motion) const;
    std::optional<Progress> StepOver(Progress progress, Vector3 motion, float groundHeight) const;

    /// Goes as far along `motion` as it can, and leaves there what remains of it.
    std::optional<Contact> Advance(Progress& progress, Vector3& motion) const;
    std::optional<Contact> Cast(const Capsule& capsule, Vector3 direction, float distance) const;
    std::optional<Contact> FindGround(Vector3 offset, float depth) const;
    static void Land(Progress& progress, const Contact& ground);
    bool IsGentle(Vector3 normal) const { return normal.y >= gentleNormal_; }
    bool CanStandOn(const Impact& impact) const;

    Capsule capsule_;
    std::span<const Solid> solids_;
    float gentleNormal_;
    float stepHeight_;
};

}  // namespace Vessa

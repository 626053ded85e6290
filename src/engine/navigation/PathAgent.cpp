/*
 * Moves an object along a path, one stride a frame. `OnFrame` counts down to the next search, lets
 * `SearchPath` refill the corners and `FollowPath` use them up, and raises `onArrived` when none
 * are left. Event handlers run in the middle of this and may disable the agent or change its
 * destination, so the state is checked again after them.
 */
#include "engine/navigation/PathAgent.h"

#include <algorithm>

#include "engine/frame/Time.h"
#include "engine/navigation/PathFinder.h"
#include "engine/physics/CharacterController.h"

namespace Vessa {
namespace {

/// A corner this near is reached.
constexpr float kReached = 0.05f;
/// Degrees per second.
constexpr float kTurnSpeed = 540;

}  // namespace

void PathAgent::SetDestination(std::optional<Vector3> destination) {
    // A destination that is not finite counts as none.
    destination_ = destination && destination->IsFinite() ? destination : std::nullopt;
    corners_.clear();
    // Makes the search due in the next frame that the agent may move.
    untilSearch_ = 0;
}

void PathAgent::OnFrame() {
    if (!destination_ || !canMove || isStopped) return;
    untilSearch_ -= Time::Delta();
    if (untilSearch_ <= 0) SearchPath();
    if (!IsActiveAndEnabled() || corners_.empty() || !FollowPath()) return;
    // Cleared before the event, so that a destination set by a handler survives.
    destination_.reset();
    onArrived.Raise();
}

void PathAgent::SearchPath() {
    onSearchPath.Raise();
    if (!IsActiveAndEnabled() || !destination_) return;
    const Vector3 position = GetTransform().Position();
    const Ref<PathFinder> finder = PathFinder::Active();
    corners_ = finder ? finder->FindPath(position, *destination_) : std::vector{*destination_};
    // The path begins at the nearest node, which it may have passed already.
    if (corners_.size() > 1 && Dot((position - corners_[0]).Flat(), corners_[1] - corners_[0]) >= 0) {
        corners_.erase(corners_.begin());
    }
    std::ranges::reverse(corners_);
    // Set before the event: a handler that sets a new destination puts it back to 0.
    untilSearch_ = repathInterval;
    onPathComplete.Raise();
}

// Needs at least one corner. Nearness ignores height, and the corners passed leave `ahead` a flat
// length above `kReached`, so there is a direction to face.
bool PathAgent::FollowPath() {
    Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    while (Distance(position.Flat(), corners_.back().Flat()) <= kReached) {
        corners_.pop_back();
        if (corners_.empty()) return true;
    }

    const Vector3 ahead = corners_.back() - position;
    const Quaternion facing = Quaternion::LookRotation(ahead.Flat());
    transform.SetRotation(Quaternion::RotateTowards(transform.Rotation(), facing, kTurnSpeed * Time::Delta()));
    // A negative speed counts as 0, so the object never walks backwards.
    const float stride = std::max(0.0f, maxSpeed) * Time::Delta();
    if (const auto controller = GetComponent<CharacterController>()) {
        controller->Move(MoveTowards({}, ahead.Flat(), stride));
    } else {
        transform.SetPosition(MoveTowards(position, corners_.back(), stride));
    }
    return false;
}

}  // namespace Vessa

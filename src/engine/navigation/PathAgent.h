#pragma once

#include <optional>

#include "engine/reflect/Event.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

/// Walks its object to a destination along the paths of the active `PathFinder`, or straight there without one. It
/// moves through the object's character controller, if it has one, and leaves falling to others.
class PathAgent : public Component {
public:
    /// Units per second.
    float maxSpeed = 1;
    /// Seconds after which it searches again, in case the way has changed.
    float repathInterval = 1;
    /// It moves only while it can and is not stopped.
    bool canMove = true;
    bool isStopped = false;

    /// Before each search, and after it but before the path is taken.
    Event<> onSearchPath;
    Event<> onPathComplete;
    /// At the end of the path, which is as near to the destination as it can get.
    Event<> onArrived;

    /// Absent once it has arrived.
    std::optional<Vector3> Destination() const { return destination_; }
    void SetDestination(std::optional<Vector3> destination);

    static void Describe(Type<PathAgent>& type);

private:
    void OnFrame() override;
    void SearchPath();
    /// True at the end of the path.
    bool FollowPath();

    std::optional<Vector3> destination_;
    /// The corners ahead, the next one last.
    std::vector<Vector3> corners_;
    float untilSearch_ = 0;
};

}  // namespace Vessa

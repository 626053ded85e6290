#pragma once

#include "engine/math/Quaternion.h"
#include "engine/object/Ref.h"

namespace Vessa {

class Mesh;

/// A collider as it stands in the world.
struct ColliderShape {
    enum class Kind { Box, Capsule, Mesh, Hull };

    /// What does not change as it moves.
    struct Form {
        Kind kind = Kind::Box;
        /// A box's extents; a capsule's radius (x) and the half length of its axis (y); a mesh's scale.
        Vector3 measures;
        Ref<Mesh> mesh;

        bool operator==(const Form&) const = default;
    };

    Form form;
    Vector3 position;
    Quaternion rotation;
};

}  // namespace Vessa

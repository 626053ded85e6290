#pragma once

#include "engine/scene/SceneObject.h"

namespace Vessa {

class Camera;

struct UiHit {
    Ref<SceneObject> object;
    /// Empty for an overlay.
    Ref<Camera> camera;
};

/// Up to `limit` graphics that take the pointer at a screen point, topmost first, in the order of the last frame drawn.
std::vector<UiHit> RaycastUi(Vector2 screenPoint, std::size_t limit);

}  // namespace Vessa

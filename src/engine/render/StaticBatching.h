#pragma once

#include "engine/scene/SceneObject.h"

namespace Vessa {

class StaticBatching {
public:
    /// Puts the meshes of the mesh renderers under `root` into one, so that those that are seen and share a material
    /// are drawn together. Each can still be hidden, culled or given another material or mesh, but from now on it moves
    /// only with `root`. Renderers that are already part of a batch stay in it.
    static void Combine(SceneObject& root);

    static void Describe(Type<StaticBatching>& type);
};

}  // namespace Vessa

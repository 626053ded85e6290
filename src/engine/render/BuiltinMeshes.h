#pragma once

namespace Vessa {

/// Adds the meshes that `Mesh` lists to the built-in assets.
void AddBuiltinMeshes();

}  // namespace Vessa

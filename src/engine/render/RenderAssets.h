#pragma once

namespace Vessa {

/// Adds the built-in meshes, textures, shaders and materials, and the importers of pictures, shaders and materials.
void AddRenderAssets();

}  // namespace Vessa

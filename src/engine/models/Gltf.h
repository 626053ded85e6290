#pragma once

#include "engine/models/GltfFile.h"
#include "engine/models/ModelData.h"

// The steps from a glTF file to `ModelData`. Each raises an `Error` for a malformed file. Any thread.
namespace Vessa::Gltf {

/// The default scene, or the first. Points, lines, morph targets, cameras and lights are left out.
ModelData Decode(const AssetFile& file);

/// Without bind poses, which belong to a skin.
ModelData::Mesh ReadMesh(GltfFile& file, int mesh);
/// All the materials, in the file's order, and the textures that they use.
void ReadMaterials(GltfFile& file, ModelData& model);

/// glTF's colours are linear; the engine's are as a screen shows them.
Color FromLinear(Color color);

/// glTF is right-handed. Mirroring x keeps a model's front toward +z.
constexpr Vector3 Mirrored(const float* xyz) {
    return {-xyz[0], xyz[1], xyz[2]};
}

}  // namespace Vessa::Gltf

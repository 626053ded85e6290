/*
 * Ties the extensions .gltf and .glb to their decoder and to `BuildModel`, which makes the
 * objects.
 */
#include "engine/models/ModelTypes.h"

#include "engine/models/Gltf.h"

namespace Vessa {

void RegisterModelTypes() {
    AssetImporters::Add(
        {".gltf", ".glb"}, &Gltf::Decode,
        [](ModelData&& model, const AssetResolver&) { return BuildModel(std::move(model)); }, &GltfFile::Companions);
}

}  // namespace Vessa

#pragma once

#include <optional>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetImporters.h"
#include "engine/gpu/MeshData.h"
#include "engine/gpu/Picture.h"
#include "engine/gpu/Sampling.h"

namespace Vessa {

/// A model in the engine's space and conventions, as plain data for any thread. Its parts name each other by index,
/// and every index is valid.
struct ModelData {
    using Index = std::optional<std::size_t>;

    struct Texture {
        std::string name;
        Picture picture;
        Sampling sampling;
    };
    struct Material {
        enum class Alpha { Opaque, Cutout, Blend };

        std::string name;
        Color color = Color::white;
        Index colorTexture;
        Vector2 textureScale = Vector2::one;
        Vector2 textureOffset;
        Color emission = Color::black;
        Index emissionTexture;
        float metallic = 0;
        float smoothness = 0;
        Alpha alpha = Alpha::Opaque;
        float cutoff = 0;
        bool doubleSided = false;
        bool unlit = false;
    };
    struct Mesh {
        std::string name;
        MeshData data;
        /// One for each sub-mesh.
        std::vector<Index> materials;
    };
    struct Node {
        /// Unlike its siblings', and without "/".
        std::string name;
        /// An earlier node; none for a child of the model's root.
        Index parent;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one;
        Index mesh;
        /// Nodes, in the order of the mesh's bind poses.
        std::vector<Index> bones;
    };
    struct Clip {
        std::string name;
        std::vector<ClipTrack> tracks;
    };

    std::vector<Texture> textures;
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Node> nodes;
    std::vector<Clip> clips;
};

/// The template, then the clips, meshes, materials and textures. The clips are also in an `Animation` on the template's
/// root, which plays nothing by itself.
AssetObjects BuildModel(ModelData model);

}  // namespace Vessa

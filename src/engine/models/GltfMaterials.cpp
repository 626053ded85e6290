/*
 * Fills a model's materials and textures from a parsed glTF file. One MaterialReader serves the
 * whole list, and while it converts a material it decodes the pictures that the material names and
 * stores them in the model. Its map of textures is shared by all the materials, so the same
 * picture with the same sampler is decoded once. Colour factors pass through FromLinear, which the
 * mesh reader uses for vertex colours too.
 */
#include <map>

#include <tiny_gltf.h>

#include "engine/base/Format.h"
#include "engine/models/Gltf.h"

namespace Vessa::Gltf {
namespace {

// Fewer than three numbers count as no colour at all. With exactly three, as an emissive factor
// has, alpha becomes 1.
Color ReadColor(const std::vector<double>& factor, Color absent) {
    if (factor.size() < 3) return absent;
    const auto channel = [&](std::size_t i) { return i < factor.size() ? static_cast<float>(factor[i]) : 1; };
    return FromLinear({channel(0), channel(1), channel(2), channel(3)});
}

Vector2 ReadPair(const tinygltf::Value& object, const std::string& key, Vector2 absent) {
    if (!object.Has(key) || object.Get(key).ArrayLen() != 2) return absent;
    const auto number = [&](int i) { return static_cast<float>(object.Get(key).Get(i).GetNumberAsDouble()); };
    return {number(0), number(1)};
}

// Only the horizontal wrap mode is looked at, and it stands for both directions. Settings not
// matched here keep the defaults of Sampling.
Sampling ReadSampling(const tinygltf::Sampler& sampler) {
    Sampling sampling;
    if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) sampling.filter = FilterMode::Point;
    if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) sampling.wrap = TextureWrapMode::Clamp;
    if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT) sampling.wrap = TextureWrapMode::Mirror;
    return sampling;
}

class MaterialReader {
public:
    MaterialReader(GltfFile& file, ModelData& model) : file_(file), model_(model) {}

    ModelData::Material Read(const tinygltf::Material& source) {
        using Alpha = ModelData::Material::Alpha;
        const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
        // Where a texture varies the surface, its factors alone would make everything bare metal.
        const bool varies = surface.metallicRoughnessTexture.index != -1;
        // Smoothness is the reverse of roughness, so a roughness of 0.3 gives 0.7. ReadTexture
        // adds to the model's textures while this is being filled in.
        ModelData::Material material{.name = source.name,
                                     .color = ReadColor(surface.baseColorFactor, Color::white),
                                     .colorTexture = ReadTexture(surface.baseColorTexture.index),
                                     .emission = ReadColor(source.emissiveFactor, Color::black),
                                     .emissionTexture = ReadTexture(source.emissiveTexture.index),
                                     .metallic = varies ? 0 : static_cast<float>(surface.metallicFactor),
                                     .smoothness = static_cast<float>(1 - surface.roughnessFactor),
                                     .alpha = source.alphaMode == "BLEND"  ? Alpha::Blend
                                              : source.alphaMode == "MASK" ? Alpha::Cutout
                                                                           : Alpha::Opaque,
                                     .cutoff = static_cast<float>(source.alphaCutoff),
                                     .doubleSided = source.doubleSided,
                                     .unlit = source.extensions.contains("KHR_materials_unlit")};

        // Only the base colour's placement is read, and it is stored for the material as a whole.
        const tinygltf::ExtensionMap& extensions = surface.baseColorTexture.extensions;
        if (const auto placement = extensions.find("KHR_texture_transform"); placement != extensions.end()) {
            const Vector2 offset = ReadPair(placement->second, "offset", Vector2::zero);
            material.textureScale = ReadPair(placement->second, "scale", Vector2::one);
            // glTF counts v from the top and the mesh reader stores 1 - v, so the offset has to be
            // turned over as well. A scale of 0.5 with offset 0 gives 0.5, because the first half
            // in glTF is the upper half here.
            material.textureOffset = {offset.x, 1 - material.textureScale.y - offset.y};
        }
        return material;
    }

private:
    // Gives an empty index when there is no texture or when the texture names no image.
    ModelData::Index ReadTexture(int texture) {
        if (texture == -1) return {};
        const tinygltf::Model& content = file_.Content();
        const tinygltf::Texture& source = At(content.textures, texture);
        if (source.source == -1) return {};

        // The sampler is part of the key because each of the model's textures carries its own
        // sampling. The index is noted before the push below and is where the new texture will
        // land.
        const auto [known, isNew] = textures_.try_emplace({source.source, source.sampler}, model_.textures.size());
        if (!isNew) return known->second;
        const ByteSpan bytes = file_.ImageFile(source.source);
        // Needs no check of its own, since ImageFile has just looked up the same index with At.
        const tinygltf::Image& image = content.images[source.source];
        if (bytes.empty()) throw Error(Format("The model's picture '{0}' is missing", image.uri));
        model_.textures.push_back(
            {image.name, Picture::Decode(bytes),
             source.sampler == -1 ? Sampling() : ReadSampling(At(content.samplers, source.sampler))});
        // Charged by the decoded size, since a small file can unpack into a very large picture.
        file_.Charge(model_.textures.back().picture.pixels.size(), 1);
        return known->second;
    }

    GltfFile& file_;
    ModelData& model_;
    /// By image and sampler.
    std::map<std::pair<int, int>, std::size_t> textures_;
};

}  // namespace

// A channel of 0.5 becomes about 0.73, and alpha is left alone. Negative channels are raised to 0,
// as a fractional power of them would be NaN; those above 1 stay above 1.
Color FromLinear(Color color) {
    constexpr float kGamma = 2.2f;
    const auto encode = [](float channel) { return std::pow(std::max(channel, 0.0f), 1 / kGamma); };
    return {encode(color.r), encode(color.g), encode(color.b), color.a};
}

// Adds exactly one material for each in the file, so a primitive's material number serves as an
// index into the model's list unchanged.
void ReadMaterials(GltfFile& file, ModelData& model) {
    MaterialReader reader(file, model);
    for (const tinygltf::Material& material : file.Content().materials)
        model.materials.push_back(reader.Read(material));
}

}  // namespace Vessa::Gltf

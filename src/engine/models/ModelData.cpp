/*
 * Turns a decoded model, which is plain data, into engine objects. `BuildModel` makes textures
 * first, then the materials that use them, then meshes and clips, and keeps each kind in a list in
 * the model's order, so that an index in the model fits the list too. `BuildHierarchy` then hangs
 * one object for each node below a template's root and joins meshes, materials and bones through
 * these lists. Pictures, mesh data and tracks are moved out of the model on the way, so later
 * steps must not read them there.
 */
#include "engine/models/ModelData.h"

#include "engine/animation/Animation.h"
#include "engine/gpu/DrawState.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace Vessa {
namespace {

// An absent index gives null. A present one is not checked against the size, which rests on the
// model's promise that its indices are valid.
template <class T>
Ref<T> Pick(const std::vector<Ref<T>>& items, ModelData::Index index) {
    return index ? items[*index] : nullptr;
}

Ref<Texture> BuildTexture(ModelData::Texture& source) {
    const auto texture = New<Texture2D>(std::move(source.picture), true);
    texture->SetName(source.name);
    texture->SetFilterMode(source.sampling.filter);
    texture->SetWrapMode(source.sampling.wrap);
    return texture;
}

// Needs the textures in the model's order, as it finds them by index. A lit material with `Blend`
// loads "LitTransparent", an unlit one with `Cutout` plain "Unlit".
Ref<Material> BuildMaterial(const ModelData::Material& source, const std::vector<Ref<Texture>>& textures) {
    using Alpha = ModelData::Material::Alpha;
    const std::string family = source.unlit ? "Unlit" : "Lit";
    auto material =
        New<Material>(BuiltinAssets::Load<Shader>(source.alpha == Alpha::Blend ? family + "Transparent" : family));
    material->SetName(source.name);
    material->SetMainColor(source.color);
    material->SetFloat("_Metallic", source.metallic);
    material->SetFloat("_Smoothness", source.smoothness);
    if (source.colorTexture) {
        material->SetMainTexture(Pick(textures, source.colorTexture));
        material->SetMainTextureScale(source.textureScale);
        material->SetMainTextureOffset(source.textureOffset);
    }
    // With a black emission the emission texture is left out too, even when the model names one.
    if (source.emission != Color::black) {
        material->EnableKeyword("_EMISSION");
        material->SetColor("_EmissionColor", source.emission);
        if (source.emissionTexture) material->SetTexture("_EmissionMap", Pick(textures, source.emissionTexture));
    }
    // Cutout shares its shader with Opaque, so the keyword, the threshold and the queue are what
    // set it apart.
    if (source.alpha == Alpha::Cutout) {
        material->EnableKeyword("_ALPHATEST_ON");
        material->SetFloat("_Cutoff", source.cutoff);
        material->SetQueue(RenderQueue::kAlphaTest);
    }
    if (source.doubleSided) material->SetInt("_Cull", static_cast<int>(CullMode::Off));
    return material;
}

Ref<Mesh> BuildMesh(ModelData::Mesh& source) {
    auto mesh = New<Mesh>(std::move(source.data));
    mesh->SetName(source.name);
    // Asks the new mesh, because `source.data` has been moved from by now. Normals that came with
    // the model are kept.
    if (mesh->Data().normals.empty()) mesh->RecalculateNormals();
    return mesh;
}

Ref<AnimationClip> BuildClip(ModelData::Clip& source) {
    auto clip = New<AnimationClip>();
    clip->SetName(source.name);
    clip->SetTracks(std::move(source.tracks));
    return clip;
}

// The renderer comes back without materials, which the caller sets. Without bones the mesh goes
// into a filter beside the renderer; a skinned renderer takes it directly.
Ref<Renderer> AddRenderer(SceneObject& object, const Ref<Mesh>& mesh, std::vector<Ref<Transform>> bones) {
    if (bones.empty()) {
        object.AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        return object.AddComponent<MeshRenderer>();
    }
    const auto renderer = object.AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones(std::move(bones));
    return renderer;
}

void BuildHierarchy(SceneObject& root, const ModelData& model, const std::vector<Ref<Mesh>>& meshes,
                    const std::vector<Ref<Material>>& materials) {
    // Runs parallel to `model.nodes`. As a parent is an earlier node, its transform is in here by
    // the time a child needs it.
    std::vector<Ref<Transform>> transforms;
    for (const ModelData::Node& node : model.nodes) {
        Transform& parent = node.parent ? *transforms[*node.parent] : root.GetTransform();
        Transform& transform = SceneObject::Create(node.name, parent)->GetTransform();
        transforms.emplace_back(transform);
        transform.SetLocalPosition(node.position);
        transform.SetLocalRotation(node.rotation);
        transform.SetLocalScale(node.scale);
    }
    // A second pass, because a bone may be a node that comes after the one with the mesh.
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelData::Node& node = model.nodes[i];
        if (!node.mesh) continue;
        std::vector<Ref<Transform>> bones;
        for (const ModelData::Index bone : node.bones) bones.push_back(Pick(transforms, bone));
        std::vector<Ref<Material>> used;
        // Each sub-mesh gets an entry, so that the list stays in step: {2, none, 0} becomes
        // material 2, the default one, material 0.
        for (const ModelData::Index material : model.meshes[*node.mesh].materials) {
            used.push_back(material ? materials[*material] : BuiltinAssets::Load<Material>("DefaultMaterial"));
        }
        AddRenderer(transforms[i]->Owner(), meshes[*node.mesh], std::move(bones))->SetSharedMaterials(std::move(used));
    }
}

}  // namespace

AssetObjects BuildModel(ModelData model) {
    std::vector<Ref<Texture>> textures;
    for (ModelData::Texture& texture : model.textures) textures.push_back(BuildTexture(texture));
    std::vector<Ref<Material>> materials;
    for (const ModelData::Material& material : model.materials) materials.push_back(BuildMaterial(material, textures));
    std::vector<Ref<Mesh>> meshes;
    for (ModelData::Mesh& mesh : model.meshes) meshes.push_back(BuildMesh(mesh));
    std::vector<Ref<AnimationClip>> clips;
    for (ModelData::Clip& clip : model.clips) clips.push_back(BuildClip(clip));

    const Ref<ObjectTemplate> root = ObjectTemplate::Create({});
    BuildHierarchy(*root, model, meshes, materials);
    if (!clips.empty()) {
        const auto player = root->AddComponent<Animation>();
        player->playAutomatically = false;
        player->SetClips(clips);
    }
    // Comes after the last child and component have been added.
    root->Seal();

    AssetObjects objects = {root};
    const auto append = [&](const auto& parts) { objects.insert(objects.end(), parts.begin(), parts.end()); };
    append(clips);
    append(meshes);
    append(materials);
    append(textures);
    return objects;
}

}  // namespace Vessa

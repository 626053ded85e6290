/*
 * Decides what a mesh renderer draws: either the mesh of the `MeshFilter` beside it, placed by its
 * own transform, or its share of a combined mesh, placed by the batch's root. Bounds, matrix and
 * draws each ask `IsPartOfStaticBatch`, so they switch together when the original mesh is replaced
 * or edited. `CreatePrimitive` puts the filter and renderer together for the built-in shapes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/object/BuiltinAssets.h"
#include "engine/reflect/Type.h"

namespace Vessa {

Ref<Mesh> MeshFilter::OwnMesh() {
    // `ownMesh_` remembers the copy made here. After `SetSharedMesh` puts another mesh in place
    // the two differ, and the next call copies that one. Without a mesh the filter gets a new,
    // empty one.
    if (!mesh_ || ownMesh_.Lock() != mesh_) {
        mesh_ = New<Mesh>(mesh_ ? mesh_->Data() : MeshData());
        ownMesh_ = mesh_;
    }
    return mesh_;
}

void MeshFilter::Describe(Type<MeshFilter>& type) {
    type.Property("sharedMesh", &MeshFilter::SharedMesh, &MeshFilter::SetSharedMesh, Script | Stored)
        .Property("mesh", &MeshFilter::OwnMesh, &MeshFilter::SetSharedMesh);
}

const Mesh* MeshRenderer::FindMesh() const {
    // The filter is kept once found; until then each call looks again, so it may be added after
    // the renderer.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_ ? filter_->SharedMesh().Get() : nullptr;
}

bool MeshRenderer::IsPartOfStaticBatch() const {
    if (!batch_ || !batch_->root) return false;
    const Mesh* mesh = FindMesh();
    // A batch holds the triangles as they were when it was made. If that was at version 3 and the
    // mesh is now at 4, the renderer draws the mesh itself again.
    return mesh && batch_->original == mesh && batch_->originalVersion == mesh->Version();
}

Bounds MeshRenderer::GetBounds() const {
    // These bounds are in the space of the root, so the renderer's own transform must not be
    // applied.
    if (IsPartOfStaticBatch()) return batch_->bounds.Transformed(batch_->root->LocalToWorld());
    const Mesh* mesh = FindMesh();
    return (mesh ? mesh->GetBounds() : Bounds()).Transformed(GetTransform().LocalToWorld());
}

Matrix4x4 MeshRenderer::DrawMatrix() const {
    return (IsPartOfStaticBatch() ? *batch_->root : GetTransform()).LocalToWorld();
}

void MeshRenderer::AddDraws(DrawList& draws) {
    if (!IsPartOfStaticBatch()) {
        if (const Mesh* mesh = FindMesh()) AddMesh(draws, *mesh);
        return;
    }
    ForEachMaterial(std::ssize(batch_->ranges), [&](Draw draw) {
        // `draw.subMesh` counts the original's sub-meshes here, and is overwritten below with the
        // one in the combined mesh. The range has to be looked up before that.
        const Batch::Range& range = batch_->ranges[draw.subMesh];
        draw.mesh = batch_->combined.Get();
        draw.subMesh = range.subMesh;
        draw.firstIndex = range.firstIndex;
        draw.indexCount = range.indexCount;
        draws.Add(draw);
    });
}

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    type.Property("isPartOfStaticBatch", &MeshRenderer::IsPartOfStaticBatch)
        .Function("CreatePrimitive", &CreatePrimitive)
        .Defaults(Ref<Transform>());
}

Ref<SceneObject> CreatePrimitive(PrimitiveType type, const Ref<Transform>& parent) {
    // In the order of `PrimitiveType`, whose value is the index: `Cube` is 3 and gives "Cube". The
    // same name finds the mesh and names the object.
    static constexpr std::string_view kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    const std::string_view name = At(kNames, static_cast<int>(type));
    Ref<SceneObject> object = SceneObject::Create(std::string(name), parent);
    object->AddComponent<MeshFilter>()->SetSharedMesh(BuiltinAssets::Load<Mesh>(name));
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(BuiltinAssets::Load<Material>("DefaultMaterial"));
    return object;
}

}  // namespace Vessa

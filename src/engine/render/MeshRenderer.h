#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Vessa {

/// Holds the mesh that the `MeshRenderer` beside it draws.
class MeshFilter : public Component {
public:
    const Ref<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(const Ref<Mesh>& mesh) { mesh_ = mesh; }
    /// A copy that only this filter uses, made when first asked for. It takes the shared one's place.
    Ref<Mesh> OwnMesh();

    static void Describe(Type<MeshFilter>& type);

private:
    Ref<Mesh> mesh_;
    Weak<Mesh> ownMesh_;
};

class MeshRenderer : public Renderer {
public:
    Bounds GetBounds() const override;
    bool IsPartOfStaticBatch() const;

    static void Describe(Type<MeshRenderer>& type);

private:
    friend class StaticBatching;

    /// Where its triangles lie in a mesh that it shares with others, in the space of `root`.
    struct Batch {
        struct Range {
            int subMesh = 0;
            std::uint32_t firstIndex = 0;
            std::uint32_t indexCount = 0;
        };

        Ref<Transform> root;
        Ref<Mesh> combined;
        Ref<Mesh> original;
        std::uint32_t originalVersion = 0;
        Bounds bounds;
        /// One for each sub-mesh of the original.
        std::vector<Range> ranges;
    };

    const Mesh* FindMesh() const;
    Matrix4x4 DrawMatrix() const override;
    void AddDraws(DrawList& draws) override;

    mutable Ref<MeshFilter> filter_;
    std::unique_ptr<Batch> batch_;
};

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// An object that shows a built-in mesh in the default material. It has no collider.
Ref<SceneObject> CreatePrimitive(PrimitiveType type, const Ref<Transform>& parent = nullptr);

}  // namespace Vessa

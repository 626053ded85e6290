#pragma once

#include <vector>

#include "engine/math/Geometry.h"
#include "engine/render/Sorting.h"

namespace Vessa {

class Camera;
class DrawList;
class Material;
class Mesh;
class ShaderValues;

/// Anything that is drawn: a renderer, a canvas.
class DrawSource {
public:
    enum class Place {
        Nowhere,
        /// Every camera asks it for its draws.
        Scene,
        /// Over all the cameras' pictures, without a depth test. World x and y are screen points there.
        Overlay,
    };

    DrawSource(const DrawSource&) = delete;

    /// Runs while a picture is made: it may build meshes, but must not call scripts or change the scene. What it adds
    /// must live until the picture is done.
    virtual void Submit(DrawList& draws) = 0;

protected:
    DrawSource() = default;
    virtual ~DrawSource() { SetDrawn(Place::Nowhere); }

    void SetDrawn(Place place);

private:
    friend class DrawList;

    static void CloseGaps();

    Place place_ = Place::Nowhere;
    std::size_t slot_ = 0;
};

/// What the draws of one source have in common.
struct DrawGroup {
    /// The scene object's.
    int layer = 0;
    /// In the world. Its centre gives the distance for sorting, and its extent the lights that reach it.
    Bounds bounds;
    Matrix4x4 toWorld;
    SortingPlace place;
    /// The draws count as transparent and keep the order in which they were added, whatever their materials' queues.
    bool keepsOrder = false;
    bool receivesShadows = false;
    /// The outermost sorting group above the source, and the next one inside that.
    const SortingGroup* outerGroup = nullptr;
    const SortingGroup* innerGroup = nullptr;
};

/// Some of a mesh's triangles, with a material.
struct Draw {
    static constexpr std::uint32_t kAllIndices = ~0u;

    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    /// In place of the material's values.
    const ShaderValues* overrides = nullptr;
    int subMesh = 0;
    /// Within the sub-mesh.
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = kAllIndices;
};

/// The draws of one view. Opaque ones are drawn in whatever order is fastest; transparent ones by sorting place, then
/// queue, then from far to near.
class DrawList {
public:
    enum class Purpose { Picture, Shadows };
    struct Item {
        Draw draw;
        std::uint32_t group = 0;
        int queue = 0;
    };

    /// Asks every source of that place for its draws. `camera` is null for the overlay.
    void Collect(DrawSource::Place place, Purpose purpose, const Camera* camera, const Matrix4x4& worldToClip);

    const Camera* Viewer() const { return camera_; }
    /// A source that casts none adds nothing then.
    bool IsForShadows() const { return purpose_ == Purpose::Shadows; }
    bool Sees(int layer) const { return (layerMask_ >> layer & 1) != 0; }
    bool Sees(const Bounds& bounds) const { return frustum_.Intersects(bounds); }

    /// Comes before a source's draws.
    void Begin(const DrawGroup& group) { groups_.push_back(group); }
    /// One without a mesh, a material or triangles is left out.
    void Add(const Draw& draw);

    /// Sorted.
    std::span<const Item> Opaque() const { return opaque_; }
    std::span<const Item> Transparent() const { return transparent_; }
    const DrawGroup& GroupOf(const Item& item) const { return groups_[item.group]; }

private:
    void SortOpaque();
    void SortTransparent();
    float DistanceOf(Vector3 point) const;

    const Camera* camera_ = nullptr;
    Purpose purpose_ = Purpose::Picture;
    int layerMask_ = 0;
    Frustum frustum_;
    Plane eye_;
    std::vector<DrawGroup> groups_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
};

}  // namespace Vessa

/*
 * Turns what lies below a canvas into one mesh with a sub-mesh for each batch, and into the shader
 * values each batch is drawn with. Build empties the old result, then runs a Pass, which walks the
 * hierarchy depth first and hands alpha, clip and mask depth down by value. Pass::Add bakes
 * position, tint and clipping into the vertices, so the graphics of a batch need to agree only on
 * its Key. Join picks the batch, whose index is also that of the sub-mesh and its place in the
 * drawing order.
 */
#include "engine/ui/canvas/CanvasBatcher.h"

#include <algorithm>

#include "engine/gpu/DrawState.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"

namespace Vessa {
namespace {

constexpr std::size_t kAreasInRun = 16;
// Bounds the cost of Join on a large canvas. A match further back is missed, which costs a draw
// call but leaves the picture the same.
constexpr std::size_t kBatchesLookedBack = 32;
/// Each takes a stencil bit, from the top down; the low bits stay free for materials' own masks. Deeper ones are
/// ignored.
constexpr int kMostStencilMasks = 4;
/// A graphic that leaves the canvas's plane by more than this may be seen over any other.
constexpr float kFlatDepth = 0.1f;
constexpr Rect kEverywhere{-1e30f, -1e30f, 2e30f, 2e30f};

bool Encloses(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() && inner.YMax() <= outer.YMax();
}

Rect AreaOf(const Bounds& bounds) {
    return Rect::MinMax(bounds.Min().XY(), bounds.Max().XY());
}

/// The stencil bits of the outermost `depth` masks.
int MaskBits(int depth) {
    // Depth 0 gives 0, depth 1 gives 0x80, depth 2 gives 0xC0 and depth 4, the deepest, 0xF0.
    return (0xFF00 >> depth) & 0xFF;
}

}  // namespace

/// One walk over a canvas's hierarchy. It calls nothing that could change the scene.
class CanvasBatcher::Pass {
public:
    Pass(CanvasBatcher& batcher, Canvas& canvas)
        : batcher_(batcher),
          mesh_(batcher.mesh_->Edit()),
          canvas_(canvas),
          root_(canvas.RootCanvas()),
          worldToRoot_(root_.GetTransform().WorldToLocal()) {}

    void Run() {
        for (const RectTransform& rect : RectsUpFrom(&canvas_.GetTransform())) {
            if (rect.roles.canvas) channels_ |= rect.roles.canvas->AdditionalShaderChannels();
        }
        const Ref<Transform> parent = canvas_.GetTransform().Parent();
        Visit(canvas_.GetTransform(), {.alpha = parent ? CanvasGroup::EffectOn(*parent).alpha : 1});
        // Append fills every set, because a nested canvas met late in the walk may still ask for
        // one. Sets that no canvas asked for are dropped here.
        if (!(channels_ & Canvas::kTexCoord1)) mesh_.uvs[1].clear();
        if (!(channels_ & Canvas::kTexCoord2)) mesh_.uvs[2].clear();
    }

private:
    /// What an object inherits from those above it.
    struct Inherited {
        float alpha = 1;
        Rect clip = kEverywhere;
        int maskDepth = 0;
    };

    void Visit(Transform& transform, Inherited state) {
        if (!transform.Owner().IsActiveInHierarchy()) return;
        const RectTransform* rect = RectTransform::Of(&transform);
        const RectTransform::Roles roles = rect ? rect->roles : RectTransform::Roles();
        if (roles.canvas && roles.canvas != &canvas_) {
            if (!roles.canvas->IsEnabled() || roles.canvas->OverridesSorting()) return;
            channels_ |= roles.canvas->AdditionalShaderChannels();
        }
        // Must agree with CanvasGroup::EffectOn, which walks the other way. A group of 0.5 below
        // one of 0.5 gives 0.25, or 0.5 if it ignores its parents.
        if (roles.group) state.alpha = roles.group->Alpha() * (roles.group->IgnoresParentGroups() ? 1 : state.alpha);

        const bool masks = roles.stencilMask && roles.graphic && state.maskDepth < kMostStencilMasks;
        if (roles.graphic) {
            batcher_.graphics_.emplace_back(roles.graphic);
            roles.graphic->drawnBy_ = &canvas_;
            Add(*roles.graphic, state,
                !masks                                  ? MaskStep::Content
                : roles.stencilMask->ShowsMaskGraphic() ? MaskStep::Write
                                                        : MaskStep::WriteUnseen);
        }

        // The object's own graphic keeps the outer state; the added depth and the narrower clip
        // hold for its children alone.
        Inherited inner = state;
        if (masks) ++inner.maskDepth;
        if (roles.rectMask) inner.clip = rect->BoundsIn(root_.GetTransform()).Intersection(state.clip);
        for (const Ref<Transform>& child : transform.Children()) Visit(*child, inner);
        // Has to follow the children, which test the bit, and to use the same state as the write,
        // so that it covers the same pixels. The next mask at this depth then finds the bit
        // cleared.
        if (masks) Add(*roles.graphic, state, MaskStep::Erase);
    }

    void Add(const Graphic& graphic, Inherited state, MaskStep step) {
        const Matrix4x4 matrix = MatrixOf(graphic);
        const Color tint = graphic.Tint().WithAlpha(graphic.Tint().a * state.alpha);
        if (graphic.BuiltMesh().indices.empty() || !(tint.a > 0)) return;
        if (const auto& registered = graphic.RegisteredClip()) state.clip = registered->Intersection(state.clip);
        if (!graphic.IsMaskable()) state.clip = kEverywhere;
        // A mask that is not maskable loses its clip but keeps its depth, since its contents test
        // the bits of that depth.
        if (!graphic.IsMaskable() && step == MaskStep::Content) state.maskDepth = 0;

        const Bounds bounds = graphic.MeshBounds().Transformed(matrix);
        const Rect area = AreaOf(bounds);
        const bool whole = Encloses(state.clip, area);
        const Rect seen = whole ? area : area.Intersection(state.clip);
        if (!whole && !(seen.width > 0 && seen.height > 0)) return;

        // With its center at a depth of 0.05, a mesh that reaches 0.04 to either side is flat, and
        // one that reaches 0.06 is not. The latter claims the whole plane, so Join lets nothing
        // slip past it.
        const bool flat = std::abs(bounds.center.z) + bounds.Extents().z <= kFlatDepth;
        const std::size_t batch = batcher_.Join({graphic.GetMaterial(), graphic.MainTexture(), state.maskDepth, step},
                                                flat ? seen : kEverywhere);
        // Join may have opened a batch, and Append writes to the sub-mesh of the same index.
        mesh_.subMeshes.resize(batcher_.batches_.size());
        if (whole) {
            Append(graphic.BuiltMesh(), matrix, tint, batch);
        } else {
            // Clipped has already moved the vertices into the root's space, so no matrix is
            // applied a second time.
            Append(Clipped(graphic.BuiltMesh(), matrix, state.clip), {}, tint, batch);
        }
    }

    // Snapping moves the origin alone, to whole pixels counted from the root's lower corner. With
    // a corner at -100, a scale of 2 and an origin at -79.7, 40.6 pixels round to 41 and the
    // origin becomes -79.5.
    Matrix4x4 MatrixOf(const Graphic& graphic) const {
        Matrix4x4 matrix = worldToRoot_ * graphic.GetTransform().LocalToWorld();
        if (!graphic.SnapsToPixels() || root_.GetRenderMode() == RenderMode::WorldSpace) return matrix;
        const Vector2 corner = root_.GetRectTransform().GetRect().Min();
        const float scale = root_.ScaleFactor();
        Vector4& origin = matrix.columns[3];
        origin.x = corner.x + std::round((origin.x - corner.x) * scale) / scale;
        origin.y = corner.y + std::round((origin.y - corner.y) * scale) / scale;
        return matrix;
    }

    // The result is a buffer that the next call overwrites. Triangles are moved first because the
    // clip is in the root's space.
    const UiMesh& Clipped(const UiMesh& source, const Matrix4x4& matrix, const Rect& clip) {
        clipped_.Clear();
        for (std::size_t first = 0; first < source.indices.size(); first += 3) {
            std::array<UiVertex, 3> triangle;
            for (std::size_t i = 0; i < 3; ++i) {
                triangle[i] = source.vertices[source.indices[first + i]];
                triangle[i].position = matrix.MultiplyPoint(triangle[i].position);
            }
            clipped_.AddClipped(triangle, clip);
        }
        return clipped_;
    }

    void Append(const UiMesh& source, const Matrix4x4& matrix, Color tint, std::size_t batch) {
        const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
        const bool tinted = tint != Color::white;
        for (const UiVertex& vertex : source.vertices) {
            mesh_.positions.push_back(matrix.MultiplyPoint(vertex.position));
            mesh_.colors.push_back(tinted ? Color32::From(vertex.color.ToColor() * tint) : vertex.color);
            mesh_.uvs[0].push_back(vertex.uv0);
            mesh_.uvs[1].push_back(vertex.uv1);
            mesh_.uvs[2].push_back(vertex.uv2);
        }
        // Indices count from the source's first vertex: after 100 vertices in the mesh, index 2
        // becomes 102.
        for (const std::uint32_t index : source.indices) mesh_.subMeshes[batch].push_back(first + index);
    }

    CanvasBatcher& batcher_;
    MeshData& mesh_;
    Canvas& canvas_;
    const Canvas& root_;
    Matrix4x4 worldToRoot_;
    int channels_ = 0;
    UiMesh clipped_;
};

// The 1st, 17th and 33rd area each open a new run. That must happen before the area is stored, as
// the count decides it.
void CanvasBatcher::Footprint::Add(const Rect& area) {
    if (areas_.size() % kAreasInRun == 0) runs_.push_back(area);
    runs_.back() = Rect::MinMax(Min(runs_.back().Min(), area.Min()), Max(runs_.back().Max(), area.Max()));
    areas_.push_back(area);
}

bool CanvasBatcher::Footprint::Overlaps(const Rect& area) const {
    for (std::size_t run = 0; run < runs_.size(); ++run) {
        if (!runs_[run].Overlaps(area)) continue;
        for (std::size_t i = run * kAreasInRun; i < std::min((run + 1) * kAreasInRun, areas_.size()); ++i) {
            if (areas_[i].Overlaps(area)) return true;
        }
    }
    return false;
}

void CanvasBatcher::Build(Canvas& canvas) {
    if (!mesh_) mesh_ = New<Mesh>();
    Clear();
    Pass(*this, canvas).Run();
    ++buildCount_;
}

void CanvasBatcher::Clear() {
    batches_.clear();
    graphics_.clear();
    if (mesh_) mesh_->Clear();
}

// Walks back from the newest batch and stops at the first one that the area overlaps, since
// drawing before that one would change what covers what. With batches of keys A and B, a graphic
// of key A joins the first if it is clear of B's areas, and otherwise opens a third.
std::size_t CanvasBatcher::Join(const Key& key, const Rect& area) {
    // The earliest batch that will do, which leaves the most room for what comes to lie on this graphic.
    std::size_t found = batches_.size();
    for (std::size_t back = 1; back <= std::min(batches_.size(), kBatchesLookedBack); ++back) {
        const Batch& batch = batches_[batches_.size() - back];
        // Compared before the overlap test: a graphic may join a batch it overlaps, because its
        // triangles come after those already there.
        if (batch.key == key) found = batches_.size() - back;
        if (back == batches_.size() || batch.footprint.Overlaps(area)) break;
    }
    if (found == batches_.size()) batches_.push_back({key, ValuesOf(key)});
    batches_[found].footprint.Add(area);
    return found;
}

// A mask at depth 1 has above = 0x80 and withOwn = 0xC0. Its write passes where 0x80 is set and
// adds 0x40; its erase passes in the same place and puts 0x40 back to zero. Contents at depth 2
// compare both bits and write none.
ShaderValues CanvasBatcher::ValuesOf(const Key& key) {
    ShaderValues values;
    if (key.texture) values.SetTexture("_MainTex", key.texture);
    const bool isMask = key.step != MaskStep::Content;
    if (!isMask && key.maskDepth == 0) return values;

    const int above = MaskBits(key.maskDepth), withOwn = MaskBits(key.maskDepth + 1);
    values.SetInt("_Stencil", isMask && key.step != MaskStep::Erase ? withOwn : above);
    values.SetInt("_StencilComp", static_cast<int>(CompareFunction::Equal));
    values.SetInt("_StencilOp", static_cast<int>(isMask ? StencilOp::Replace : StencilOp::Keep));
    values.SetInt("_StencilReadMask", above);
    values.SetInt("_StencilWriteMask", isMask ? withOwn ^ above : 0);
    values.SetInt("_MaskMode", !isMask ? 0 : key.step == MaskStep::Write ? 1 : 2);
    return values;
}

void CanvasBatcher::AddDraws(DrawList& draws) const {
    for (int i = 0; i < std::ssize(batches_); ++i) {
        // The draw holds the address of the batch's values, which the next Build or Clear makes
        // invalid.
        draws.Add({mesh_.Get(), batches_[i].key.material.Get(), &batches_[i].values, i});
    }
}

Bounds CanvasBatcher::GetBounds() const {
    return mesh_ ? mesh_->GetBounds() : Bounds();
}

}  // namespace Vessa

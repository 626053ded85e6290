#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/ShaderValues.h"

namespace Vessa {

class Canvas;
class Graphic;

/// Gathers the graphics of one canvas into one mesh, in the space of the root canvas, and into few draw calls: a
/// graphic joins an earlier one of its material and texture whenever nothing that is drawn in between overlaps it.
class CanvasBatcher {
public:
    void Build(Canvas& canvas);
    void Clear();
    void AddDraws(DrawList& draws) const;

    /// In hierarchy order, whether they are seen or not.
    const std::vector<Ref<Graphic>>& Graphics() const { return graphics_; }
    int DrawCalls() const { return static_cast<int>(batches_.size()); }
    Bounds GetBounds() const;
    /// How often it was built.
    int BuildCount() const { return buildCount_; }

private:
    /// A draw's part in the stencil masks.
    enum class MaskStep { Content, Write, WriteUnseen, Erase };

    /// What the graphics of one draw call share.
    struct Key {
        Ref<Material> material;
        Ref<Texture> texture;
        /// How many stencil masks lie above.
        int maskDepth = 0;
        MaskStep step = MaskStep::Content;

        bool operator==(const Key&) const = default;
    };

    /// The areas that a batch draws on.
    class Footprint {
    public:
        void Add(const Rect& area);
        bool Overlaps(const Rect& area) const;

    private:
        std::vector<Rect> areas_;
        /// Around each run of areas, so that a test skips most of them.
        std::vector<Rect> runs_;
    };

    struct Batch {
        Key key;
        ShaderValues values;
        Footprint footprint;
    };

    class Pass;

    /// The index of the batch, which is that of its sub-mesh.
    std::size_t Join(const Key& key, const Rect& area);
    static ShaderValues ValuesOf(const Key& key);

    Ref<Mesh> mesh_;
    std::vector<Batch> batches_;
    std::vector<Ref<Graphic>> graphics_;
    int buildCount_ = 0;
};

}  // namespace Vessa

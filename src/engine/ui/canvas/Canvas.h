#pragma once

#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/UiComponent.h"

namespace Vessa {

/// Over everything; in front of one camera, among its transparent draws; or as an object of the world. A camera canvas
/// without a camera is an overlay.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// Draws the graphics at and below its object, in hierarchy order. Disabling it hides them.
///
/// The root canvas decides the mode, the camera and the scale, and on the screen it keeps its rectangle over the whole
/// view. A canvas below it is drawn with the one above, unless it overrides sorting; then it is batched by itself.
class Canvas : public UiComponent, private DrawSource {
public:
    /// Flags of `AdditionalShaderChannels`.
    static constexpr int kTexCoord1 = 1, kTexCoord2 = 2;

    /// The nearest enabled one at or above the transform; empty when there is none.
    static Ref<Canvas> Nearest(Transform& transform);
    Canvas& RootCanvas() const;
    bool IsRootCanvas() const { return &RootCanvas() == this; }

    // These read the root's.
    RenderMode GetRenderMode() const { return RootCanvas().renderMode_; }
    Ref<Camera> WorldCamera() const { return RootCanvas().worldCamera_; }
    /// Pixels to a unit.
    float ScaleFactor() const { return RootCanvas().scaleFactor_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    void SetWorldCamera(const Ref<Camera>& camera) { worldCamera_ = camera; }
    bool IsOverlay() const;
    /// What the pointer looks through: empty for an overlay, and in the world the main camera unless one was set.
    Ref<Camera> EventCamera() const;

    bool OverridesSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool override);
    /// That of the canvas that draws this one.
    SortingPlace Place() const { return DrawingCanvas().place_; }
    int SortingOrder() const { return Place().order; }
    void SetSortingOrder(int order) { place_.order = order; }
    const std::string& SortingLayerName() const { return SortingLayers::NameOf(Place().layer); }
    void SetSortingLayerName(std::string_view name) { place_.layer = SortingLayers::ValueOf(name); }

    /// Which further texture coordinates reach the shaders.
    int AdditionalShaderChannels() const { return channels_; }
    void SetAdditionalShaderChannels(int channels);
    void AddShaderChannels(int channels) { SetAdditionalShaderChannels(channels_ | channels); }

    /// How far in front of its camera it stands.
    float planeDistance = 100;
    bool receivesPointer = true;

    /// What it drew last. Empty for a canvas that another draws.
    const CanvasBatcher& Batches() const { return batcher_; }

    /// It gathers its graphics again before the next frame is drawn.
    void Invalidate() { stale_ = true; }
    /// The same for the canvas that draws the transform, and for those below the transform too.
    static void Invalidate(Transform& transform);
    static void InvalidateBelow(Transform& transform);

    // `CanvasSystem` calls these.
    /// A root takes its scale, and on the screen its size and place.
    void Fit();
    /// Tells the components below of a change.
    void Announce();
    void BatchIfStale();

    static void Describe(Type<Canvas>& type);

protected:
    void OnAttached() override { TakeRole(&RectTransform::Roles::canvas); }
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void TearDown() override;

private:
    void Submit(DrawList& draws) override;

    /// The nearest one at or above the transform that is a root or overrides sorting.
    static Canvas* Drawing(Transform& transform);
    Canvas& DrawingCanvas() const { return *Drawing(GetTransform()); }
    bool IsShown() const;
    void CoverView(Vector2 viewSize);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    SortingPlace place_;
    bool overrideSorting_ = false;
    int channels_ = 0;
    float scaleFactor_ = 1;
    /// The pose that it was last given, and the matrix that came of that.
    std::optional<std::array<Matrix4x4, 2>> fitted_;
    CanvasBatcher batcher_;
    bool stale_ = true;
    bool drawsItself_ = false;
};

}  // namespace Vessa

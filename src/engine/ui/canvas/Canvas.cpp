/*
 * Decides which canvas draws which graphics, fits root canvases to their view and hands finished
 * batches to the renderer. Most questions are answered by walking up the rectangles above a
 * transform and reading their canvas role. Changes do not rebuild anything at once: they set
 * stale_, and BatchIfStale later rebuilds or clears the batches that Submit draws. Mode, camera
 * and scale are read from the root, while sorting comes from the canvas that does the drawing.
 */
#include "engine/ui/canvas/Canvas.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/CanvasSystem.h"
#include "engine/window/Screen.h"

namespace Vessa {

Ref<Canvas> Canvas::Nearest(Transform& transform) {
    // The walk includes the transform's own rectangle. Disabled canvases are passed over here,
    // unlike in RootCanvas and Drawing.
    for (const RectTransform& rect : RectsUpFrom(&transform)) {
        if (rect.roles.canvas && rect.roles.canvas->IsEnabled()) return rect.roles.canvas;
    }
    return nullptr;
}

Canvas& Canvas::RootCanvas() const {
    Canvas* root = nullptr;
    for (const RectTransform& rect : RectsUpFrom(&GetTransform())) {
        // There is no early exit, so the last match, the topmost canvas, wins even if it is
        // disabled.
        if (rect.roles.canvas) root = rect.roles.canvas;
    }
    if (!root) throw Error(Format("The canvas \"{0}\" has left its object", Name()));
    return *root;
}

Canvas* Canvas::Drawing(Transform& transform) {
    Canvas* found = nullptr;
    for (const RectTransform& rect : RectsUpFrom(&transform)) {
        if (!rect.roles.canvas) continue;
        found = rect.roles.canvas;
        // Stops at the first canvas that overrides sorting; otherwise the loop runs out with the
        // root. With root A, an overriding B below it and a plain C below B, graphics under C are
        // drawn by B; if B did not override, by A.
        if (found->overrideSorting_) break;
    }
    return found;
}

bool Canvas::IsShown() const {
    for (const RectTransform& rect : RectsUpFrom(&GetTransform())) {
        // One disabled or inactive canvas anywhere above is enough to hide this one.
        if (rect.roles.canvas && !rect.roles.canvas->IsActiveAndEnabled()) return false;
    }
    return true;
}

bool Canvas::IsOverlay() const {
    const Canvas& root = RootCanvas();
    // A camera canvas whose camera is missing counts as an overlay. Fit and CoverView rely on this
    // when they dereference worldCamera_ after ruling out the overlay case.
    return root.renderMode_ != RenderMode::WorldSpace &&
           (root.renderMode_ != RenderMode::ScreenSpaceCamera || !root.worldCamera_);
}

Ref<Camera> Canvas::EventCamera() const {
    if (IsOverlay()) return nullptr;
    // The fallback to the main camera matters only in the world, since a camera canvas without a
    // camera has already returned as an overlay.
    return WorldCamera() ? WorldCamera() : Camera::Main();
}

void Canvas::SetOverrideSorting(bool override) {
    if (Change(overrideSorting_, override)) Announce();
}

void Canvas::SetAdditionalShaderChannels(int channels) {
    if (Change(channels_, channels)) InvalidateBelow(GetTransform());
}

void Canvas::Invalidate(Transform& transform) {
    if (Canvas* canvas = Drawing(transform)) canvas->Invalidate();
}

void Canvas::InvalidateBelow(Transform& transform) {
    Invalidate(transform);
    // The first call marks the canvas that draws the transform, which may stand above it; the loop
    // adds the listed canvases underneath, which may batch by themselves.
    for (const Ref<Canvas>& canvas : CanvasSystem::Canvases()) {
        if (canvas->GetTransform().IsChildOf(transform)) canvas->Invalidate();
    }
}

void Canvas::Announce() {
    // The canvas above may have gained or lost these graphics. Once this one draws itself,
    // InvalidateBelow no longer reaches that canvas, so it is marked through the parent.
    if (const Ref<Transform> parent = GetTransform().Parent()) Invalidate(*parent);
    InvalidateBelow(GetTransform());
    Broadcast(&UiComponent::OnCanvasChanged);
}

void Canvas::Fit() {
    if (!IsRootCanvas()) return;
    const CanvasScaler* scaler = GetRectTransform().roles.scaler;
    const bool inWorld = renderMode_ == RenderMode::WorldSpace;
    const Vector2 viewSize = inWorld || IsOverlay() ? Screen::Size() : worldCamera_->PixelRect().Size();
    const float scale = !scaler ? 1 : inWorld ? scaler->ScaleInWorld() : scaler->ScaleFor(viewSize);
    // Must be set before CoverView, which divides the view size by it. The announcement waits
    // until the rectangle has its new size.
    const bool rescaled = Change(scaleFactor_, scale);
    // CoverView divides by the view height for a camera canvas, so an empty view is left alone.
    if (!inWorld && viewSize.y > 0) CoverView(viewSize);
    if (rescaled && IsAlive()) Announce();
}

// Sizes the rectangle in canvas units and scales it back up to fill the view. An overlay of 1920
// by 1080 with scale factor 2 becomes 960 by 540 units at scale 2, centred on (960, 540).
void Canvas::CoverView(Vector2 viewSize) {
    Vector3 position = Vector3::From(viewSize / 2);
    Quaternion rotation;
    float scale = scaleFactor_;
    if (!IsOverlay()) {
        const Camera& camera = *worldCamera_;
        const float halfHeight = camera.orthographic
                                     ? camera.orthographicSize
                                     : planeDistance * std::tan(camera.fieldOfView / 2 * Math::kDegToRad);
        rotation = camera.GetTransform().Rotation();
        position = camera.GetTransform().Position() + rotation * Vector3::forward * planeDistance;
        // Turns pixels into world units at the plane's distance. With an orthographic size of 5, a
        // view height of 1080 and scale factor 2, the scale is 2 * 10 / 1080, about 0.0185; the
        // 540 units of height then span the 10 world units that the camera sees.
        scale *= 2 * halfHeight / viewSize.y;
    }

    RectTransform& rect = GetRectTransform();
    // The position computed above is the middle of the view, so the pivot has to be the middle of
    // the rectangle.
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSize(viewSize / scaleFactor_);
    // Setting a pose again would count as a move of everything below.
    const Matrix4x4 pose = Matrix4x4::TRS(position, rotation, Vector3::one * scale);
    // Both parts must match: the first differs when the view or camera has changed, the second
    // when something else has moved the rectangle since.
    if (fitted_ == std::array{pose, rect.LocalToWorld()}) return;
    const Vector3 above = rect.Parent() ? rect.Parent()->LossyScale() : Vector3::one;
    // Cancels the scale inherited from above: a wanted 2 under a parent at 0.5 needs a local 4. A
    // parent scaled to zero gives a value that is not finite, and the next line then leaves the
    // pose and fitted_ as they were.
    const Vector3 localScale{scale / above.x, scale / above.y, scale / above.z};
    if (!position.IsFinite() || !localScale.IsFinite()) return;
    rect.SetPosition(position);
    rect.SetRotation(rotation);
    rect.SetLocalScale(localScale);
    fitted_ = {pose, rect.LocalToWorld()};
}

void Canvas::BatchIfStale() {
    const bool drawsItself = &DrawingCanvas() == this && IsShown();
    // Taking over or giving up the drawing needs a rebuild or a clear even if nobody has called
    // Invalidate.
    if (Change(drawsItself_, drawsItself)) stale_ = true;
    SetDrawn(!drawsItself  ? DrawSource::Place::Nowhere
             : IsOverlay() ? DrawSource::Place::Overlay
                           : DrawSource::Place::Scene);
    // The flag is cleared before building, so an Invalidate that arrives during Build is kept for
    // the next call.
    if (!std::exchange(stale_, false)) return;
    if (drawsItself) {
        batcher_.Build(*this);
    } else {
        batcher_.Clear();
    }
}

void Canvas::Submit(DrawList& draws) {
    if (draws.IsForShadows()) return;
    const Canvas& root = RootCanvas();
    // The matrix is the root's even when a nested canvas draws itself, while layer and sorting
    // place are this canvas's own.
    DrawGroup group{.layer = Owner().Layer(), .toWorld = root.GetTransform().LocalToWorld(), .place = place_};
    group.keepsOrder = true;
    if (root.renderMode_ == RenderMode::WorldSpace) {
        // Only canvases in the world are tested against the view by their bounds. On the screen
        // the group gets just a centre, and a camera canvas is skipped for any viewer but its own
        // camera.
        group.bounds = batcher_.GetBounds().Transformed(group.toWorld);
        if (!draws.Sees(group.layer) || !draws.Sees(group.bounds)) return;
    } else {
        group.bounds.center = group.toWorld.Translation();
        if (!IsOverlay() && (root.worldCamera_ != draws.Viewer() || !draws.Sees(group.layer))) return;
    }
    draws.Begin(group);
    batcher_.AddDraws(draws);
}

void Canvas::OnEnable() {
    CanvasSystem::Add(*this);
    Fit();
    Announce();
}

void Canvas::OnDisable() {
    // Leaves the system's list before announcing, so the loop in InvalidateBelow no longer visits
    // it, while the canvas above is told to gather its graphics again.
    CanvasSystem::Remove(*this);
    SetDrawn(DrawSource::Place::Nowhere);
    batcher_.Clear();
    Announce();
}

void Canvas::OnParentChanged() {
    Invalidate();
    if (IsActiveAndEnabled()) Fit();
}

void Canvas::TearDown() {
    // Fetched before the base class tears the component down, because the role and the
    // invalidation below still need it.
    RectTransform& rect = GetRectTransform();
    UiComponent::TearDown();
    // A script may have given the object a second one.
    rect.roles.canvas = rect.GetComponent<Canvas>().Get();
    // Comes after the role is settled, so that the search for the drawing canvas finds the
    // remaining one or moves on to those above.
    InvalidateBelow(rect);
}

void Canvas::Describe(Type<Canvas>& type) {
    using Self = Canvas;
    // Not those of the canvas that draws it, which a copy would take for its own.
    const auto ownOrder = [](Self& self) { return self.place_.order; };
    const auto ownLayer = [](Self& self) { return SortingLayers::NameOf(self.place_.layer); };
    // Properties given no setter, such as scaleFactor and drawCalls, are results of fitting and
    // batching and can only be read.
    type.Requires<RectTransform>()
        .Property("renderMode", &Self::GetRenderMode, &Self::SetRenderMode, Stored | Script)
        .Property("worldCamera", &Self::WorldCamera, &Self::SetWorldCamera, Stored | Script)
        .Field("planeDistance", &Self::planeDistance, Stored | Script)
        .Property("overrideSorting", &Self::OverridesSorting, &Self::SetOverrideSorting, Stored | Script)
        .Property("sortingOrder", ownOrder, &Self::SetSortingOrder, Stored | Script)
        .Property("sortingLayerName", ownLayer, &Self::SetSortingLayerName, Stored | Script)
        .Property("additionalShaderChannels", &Self::AdditionalShaderChannels, &Self::SetAdditionalShaderChannels,
                  Stored | Script)
        .Field("receivesPointer", &Self::receivesPointer, Stored | Script)
        .Property("scaleFactor", &Self::ScaleFactor)
        .Property("rootCanvas", &Self::RootCanvas)
        .Property("isRootCanvas", &Self::IsRootCanvas)
        .Property("drawCalls", [](Self& self) { return self.batcher_.DrawCalls(); })
        .Function("UpdateAll", &CanvasSystem::Update);
}

}  // namespace Vessa

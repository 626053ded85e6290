/*
 * Finds the graphics under a screen point by walking the canvases from nearest to farthest and
 * each one's graphics from last drawn to first. Canvases whose camera cannot show the point are
 * dropped before sorting. Each graphic then passes its own checks, its canvas's and its group's,
 * and last the walk up through masks and filters.
 */
#include "engine/ui/events/UiRaycast.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasSystem.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/graphics/Graphic.h"

namespace Vessa {
namespace {

/// Higher is nearer to the user.
auto Nearness(const Ref<Canvas>& canvas) {
    const Ref<Camera> camera = canvas->EventCamera();
    const Vector3 position = canvas->RootCanvas().GetTransform().Position();
    // Compared in the order depth, place, distance: a canvas without a camera beats any finite
    // depth. The distance is negated so that closer ranks higher, and NaN becomes 0 because it
    // would break the ordering that the sort relies on.
    const float depth = camera ? camera->depth : INFINITY;
    const float distance = camera ? Distance(camera->GetTransform().Position(), position) : 0;
    return std::tuple(std::isnan(depth) ? 0 : depth, canvas->Place(), std::isnan(distance) ? 0 : -distance);
}

bool IsReachable(const Canvas& canvas, Vector2 point) {
    if (canvas.IsOverlay()) return true;
    const Ref<Camera> camera = canvas.EventCamera();
    return camera && camera->IsActiveAndEnabled() && camera->PixelRect().Contains(point);
}

/// Whether the masks and filters at and above the graphic let the pointer reach it.
bool IsUncovered(const Graphic& graphic, Vector2 point, const Ref<Camera>& camera) {
    bool valid = true;
    for (const RectTransform& rect : RectsUpFrom(&graphic.GetTransform())) {
        // A graphic that is not maskable ignores masks, but filters still apply to it.
        const bool masks = graphic.IsMaskable() && (rect.roles.rectMask || rect.roles.stencilMask);
        if (masks && !rect.ContainsScreenPoint(point, camera)) return false;
        rect.Owner().Notify<IRaycastFilter>(
            [&](const IRaycastFilter& filter) { valid &= filter.IsRaycastLocationValid(point, camera); });
        // A canvas with its own sorting ends the walk, so masks and filters above it have no say;
        // those on its own object have been asked by then.
        if (!valid || (rect.roles.canvas && rect.roles.canvas->OverridesSorting())) break;
    }
    return valid;
}

bool IsHit(const Graphic& graphic, Vector2 point, const Ref<Camera>& camera) {
    if (!graphic.raycastTarget || !graphic.IsActiveAndEnabled()) return false;
    if (!graphic.GetRectTransform().ContainsScreenPoint(point, camera)) return false;
    const Ref<Canvas> canvas = graphic.GetCanvas();
    if (!canvas || !canvas->receivesPointer) return false;
    if (const auto& clip = graphic.RegisteredClip(); clip && graphic.IsMaskable()) {
        // The clip rectangle is in the root canvas's space, so the point is converted to that
        // space first. A point that cannot be converted is a miss.
        const auto local = canvas->RootCanvas().GetRectTransform().ScreenPointToLocal(point, camera);
        if (!local || !clip->Contains(*local)) return false;
    }
    return CanvasGroup::EffectOn(graphic.GetTransform()).blocksRaycasts && IsUncovered(graphic, point, camera);
}

}  // namespace

std::vector<UiHit> RaycastUi(Vector2 screenPoint, std::size_t limit) {
    // Reversed before the stable sort, so that among equally near canvases the later one in the
    // list comes first.
    std::vector<Ref<Canvas>> canvases(CanvasSystem::Canvases().rbegin(), CanvasSystem::Canvases().rend());
    std::erase_if(canvases, [&](const Ref<Canvas>& canvas) { return !IsReachable(*canvas, screenPoint); });
    std::ranges::stable_sort(canvases, std::greater(), Nearness);

    std::vector<UiHit> hits;
    for (const Ref<Canvas>& canvas : canvases) {
        const Ref<Camera> camera = canvas->EventCamera();
        const std::vector<Ref<Graphic>>& graphics = canvas->Batches().Graphics();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend() && hits.size() < limit; ++graphic) {
            // The list dates from the last drawn frame, so entries may be empty by now.
            if (*graphic && IsHit(**graphic, screenPoint, camera)) hits.push_back({(*graphic)->Owner(), camera});
        }
    }
    return hits;
}

}  // namespace Vessa

/*
 * Keeps the rectangles and stencil roles that masks contribute to drawing. CanvasBatcher clips
 * what it finds below a RectMask by itself; registered clippables are told their rectangle through
 * UpdateClippables instead. A mask repeats itself to them only when the rectangle or the root
 * canvas's matrix has changed, which told_ remembers.
 */
#include "engine/ui/canvas/Masks.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"
#include "engine/ui/canvas/Canvas.h"

namespace Vessa {
namespace {

struct MasksWithClippables : std::vector<Ref<RectMask>> {};

template <class Call>
void Tell(const Ref<Component>& component, Call call) {
    if (auto* clippable = dynamic_cast<IClippable*>(component.Get())) Guarded([&] { call(*clippable); });
}

}  // namespace

Ref<RectMask> RectMask::Above(Transform& transform) {
    for (const RectTransform& rect : RectsUpFrom(&transform)) {
        // The mask is looked at before the canvas: one on the same object as an overriding canvas
        // still reaches what is below, while masks further up do not. The starting object's own
        // mask is skipped.
        if (rect.roles.rectMask && &rect != &transform) return rect.roles.rectMask;
        if (rect.roles.canvas && rect.roles.canvas->OverridesSorting()) break;
    }
    return nullptr;
}

Rect RectMask::ClipRect() const {
    const Ref<Canvas> canvas = GetCanvas();
    if (!canvas) return {};
    const Rect own = GetRectTransform().BoundsIn(canvas->RootCanvas().GetTransform());
    const Ref<RectMask> outer = Above(GetTransform());
    // The outer mask does the same in turn, so all that reach this one are included. An own span
    // of 0 to 100 in an outer one of 50 to 200 leaves 50 to 100.
    return outer ? own.Intersection(outer->ClipRect()) : own;
}

void RectMask::AddClippable(const Ref<Component>& clippable) {
    if (std::ranges::count(clippables_, clippable) > 0) return;
    clippables_.push_back(clippable);
    // Makes the next update tell everyone again, as the newcomer would otherwise wait for a
    // change.
    told_.reset();
    auto& masks = Immortal<MasksWithClippables>();
    if (std::ranges::count(masks, Ref(this)) == 0) masks.emplace_back(this);
}

void RectMask::RemoveClippable(const Ref<Component>& clippable) {
    if (std::erase(clippables_, clippable) > 0) Tell(clippable, [](IClippable& told) { told.ClearClipRect(); });
}

void RectMask::UpdateClippables() {
    auto& masks = Immortal<MasksWithClippables>();
    std::erase_if(masks, [](const Ref<RectMask>& mask) { return !mask || mask->clippables_.empty(); });
    // Goes over a copy, because a clippable may add or remove masks while it is told. Each is
    // tested again for the same reason.
    for (const Ref<RectMask>& mask : std::vector(masks)) {
        if (mask && mask->IsActiveAndEnabled()) mask->TellClippables();
    }
}

void RectMask::TellClippables() {
    const Ref<Canvas> canvas = GetCanvas();
    if (!canvas) return;
    const Rect rect = ClipRect();
    // The matrix is compared too: the rectangle is in the root's space, so it can stay equal while
    // the root moves.
    if (!Change(told_, std::pair(rect, canvas->RootCanvas().GetTransform().LocalToWorld()))) return;

    std::erase_if(clippables_, [](const Ref<Component>& clippable) { return !clippable; });
    for (const Ref<Component>& clippable : std::vector(clippables_)) {
        Tell(clippable, [&](IClippable& told) { told.SetClipRect(rect, rect.width > 0 && rect.height > 0); });
    }
}

void RectMask::OnRectChanged() {
    Canvas::Invalidate(GetTransform());
}

void RectMask::OnEnable() {
    TakeRole(&RectTransform::Roles::rectMask);
    WatchTransform();
    Announce();
}

void RectMask::OnDisable() {
    // Given up before anyone is told, so that a search with Above no longer finds this mask. The
    // clippables stay registered, and clearing told_ has them told again once the mask is enabled.
    LeaveRole(&RectTransform::Roles::rectMask);
    told_.reset();
    for (const Ref<Component>& clippable : std::vector(clippables_)) {
        Tell(clippable, [](IClippable& told) { told.ClearClipRect(); });
    }
    Announce();
}

void RectMask::OnTransformMoved() {
    Canvas::Invalidate(GetTransform());
}

void RectMask::Announce() const {
    Canvas::Invalidate(GetTransform());
    if (!Owner().IsActiveInHierarchy()) return;
    for (const Ref<Component>& component : GetComponentsInChildren<Component>()) {
        // An earlier call may have destroyed or disabled this component.
        if (component && component->IsActiveAndEnabled()) {
            Tell(component, [](IClippable& told) { told.RecalculateClipping(); });
        }
    }
}

void RectMask::Describe(Type<RectMask>& type) {
    type.Requires<RectTransform>().Property("clipRect", &RectMask::ClipRect);
}

void StencilMask::SetShowMaskGraphic(bool show) {
    if (Change(showMaskGraphic_, show)) Canvas::Invalidate(GetTransform());
}

void StencilMask::OnEnable() {
    TakeRole(&RectTransform::Roles::stencilMask);
    Canvas::Invalidate(GetTransform());
}

void StencilMask::OnDisable() {
    LeaveRole(&RectTransform::Roles::stencilMask);
    Canvas::Invalidate(GetTransform());
}

void StencilMask::Describe(Type<StencilMask>& type) {
    type.Requires<RectTransform>().Property("showMaskGraphic", &StencilMask::ShowsMaskGraphic,
                                            &StencilMask::SetShowMaskGraphic, Stored | Script);
}

}  // namespace Vessa

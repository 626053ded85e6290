/*
 * Turns depths relative to a canvas into absolute sorting orders. A group first places its own
 * canvas above the outer one and then hands orders down to what lies below it, so the canvas must
 * be set first. Single effects and mesh renderers work the other way: they look up the nearest
 * group or canvas and take their order from it.
 */
#include "ui/masks/EffectDepth.h"

#include "engine/reflect/Type.h"

namespace {

/// Leaves the scripts time to set the canvas's order.
constexpr double kSettleSeconds = 0.1;

/// Saturates.
int OrderAbove(int order, double depth) {
    // `depth` is a double, so the sum cannot overflow an int before it is converted.
    return Math::ToInt(order + depth);
}

}  // namespace

Canvas& DepthCanvas::OwnCanvas() {
    // Also records the canvas in `m_Canvas`, without which `UIEffectDepth::ResetRenderDepth`
    // passes the group over.
    m_Canvas = Owner().GetOrAddComponent<Canvas>();
    return *m_Canvas;
}

void DepthCanvas::SortAboveOuterCanvas() {
    Canvas& canvas = OwnCanvas();
    const Ref<Transform> parent = GetTransform().Parent();
    // The search starts at the parent, since from this object it would find the group's own
    // canvas.
    const Ref<Canvas> outer = parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
    if (!outer) return canvas.SetSortingOrder(m_Depth);
    // A nested canvas follows its parent's sorting unless it overrides it. With an outer order of
    // 10 and a depth of 5, it gets 15.
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayerName(outer->SortingLayerName());
    canvas.SetSortingOrder(OrderAbove(outer->SortingOrder(), m_Depth));
}

void DepthCanvas::Describe(Type<DepthCanvas>& type) {
    type.Field("m_Depth", &DepthCanvas::m_Depth, Stored | Script)
        .Field("m_Canvas", &DepthCanvas::m_Canvas, Stored | Script);
}

void UIEffectGroupDepth::ResetDepth() {
    SortAboveOuterCanvas();
    ResetRenderDepth();
    // An effect in a nested group belongs to that one.
    for (const Ref<UIEffectDepth>& effect : GetComponentsInChildren<UIEffectDepth>()) effect->ResetRenderDepth();
}

void UIEffectGroupDepth::ResetViewDepth(int baseorder) {
    Canvas& canvas = OwnCanvas();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(OrderAbove(baseorder, m_Depth));
    ResetRenderDepth();
}

void UIEffectGroupDepth::ResetRenderDepth() {
    const Canvas& canvas = OwnCanvas();
    // Inactive effects are included, so they already have their order when they are shown.
    for (const Ref<UIEffectDepth>& effect : GetComponentsInChildren<UIEffectDepth>(true)) {
        const int order = OrderAbove(canvas.SortingOrder(), effect->m_Depth);
        if (const auto group = effect->GetComponent<SortingGroup>()) {
            group->SetSortingLayerName(canvas.SortingLayerName());
            group->SetSortingOrder(order);
        }
        if (const auto inner = effect->GetComponent<Canvas>()) {
            inner->SetOverrideSorting(true);
            inner->SetSortingOrder(order);
        }
    }
}

void UIEffectGroupDepth::Describe(Type<UIEffectGroupDepth>& type) {
    using Self = UIEffectGroupDepth;
    type.Method("ResetDepth", &Self::ResetDepth)
        .Method("ResetViewDepth", &Self::ResetViewDepth)
        .Method("ResetRenderDepth", &Self::ResetRenderDepth);
}

void UIEffectSortingGroupDepth::ResetDepth() {
    SortAboveOuterCanvas();
    ResetRenderDepth();
}

void UIEffectSortingGroupDepth::ResetRenderDepth() {
    const int order = OwnCanvas().SortingOrder();
    // The groups get no depth of their own: all share one order.
    for (const Ref<SortingGroup>& group : GetComponentsInChildren<SortingGroup>(true)) group->SetSortingOrder(order);
}

void UIEffectSortingGroupDepth::Describe(Type<UIEffectSortingGroupDepth>& type) {
    using Self = UIEffectSortingGroupDepth;
    type.Method("ResetDepth", &Self::ResetDepth).Method("ResetRenderDepth", &Self::ResetRenderDepth);
}

void UIEffectDepth::OnCreate() {
    rd = GetComponent<SortingGroup>();
    // The canvas is looked up only without a sorting group, so at most one of the two is set.
    if (!rd) rdCanvas = GetComponent<Canvas>();
    if (rdCanvas) rdCanvas->SetOverrideSorting(true);
}

void UIEffectDepth::ResetRenderDepth() const {
    const auto group = GetComponentInParent<UIEffectGroupDepth>();
    // Until the group has a canvas there is no order to count from, and the effect keeps its
    // present one.
    if (!group || !group->m_Canvas) return;
    const int order = OrderAbove(group->m_Canvas->SortingOrder(), m_Depth);
    if (rd) rd->SetSortingOrder(order);
    if (rdCanvas) rdCanvas->SetSortingOrder(order);
}

void UIEffectDepth::Describe(Type<UIEffectDepth>& type) {
    type.Field("m_Depth", &UIEffectDepth::m_Depth, Stored);
}

void SpineDepth::OnEnable() {
    if (!meshRender) meshRender = GetComponent<MeshRenderer>();
    checkedTime = Time::PreciseNow();
}

void SpineDepth::OnFrame() {
    // `checkedTime` moves only on enabling, so once the wait is over this runs in every frame and
    // follows later changes of the canvas.
    if (Time::PreciseNow() - checkedTime > kSettleSeconds) ResetDepth();
}

void SpineDepth::ResetDepth() {
    if (!meshRender) {
        // A call that finds no renderer only looks for one; the order is set by the next call.
        meshRender = GetComponent<MeshRenderer>();
    } else if (const auto canvas = GetComponentInParent<Canvas>()) {
        meshRender->SetSortingLayerName(canvas->SortingLayerName());
        // Adding 1.0 makes the sum a double, which keeps the largest depth from overflowing. A
        // canvas at 10 and a depth of 2 give 13.
        meshRender->SetSortingOrder(OrderAbove(canvas->SortingOrder(), m_Depth + 1.0));
    }
}

void SpineDepth::Describe(Type<SpineDepth>& type) {
    type.Field("m_Depth", &SpineDepth::m_Depth, Stored).Field("meshRender", &SpineDepth::meshRender, Stored);
}

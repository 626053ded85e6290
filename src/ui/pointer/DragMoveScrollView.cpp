/*
 * Pans and zooms a picture and its companions by touch, and tells Lua when the zoom crosses a
 * limit. One finger comes in through the drag handlers, which move the picture first and the
 * companions only if it met no edge. Two fingers are measured in `OnFrame`, which zooms in the
 * same order. An accepted zoom calls back into `OnActionScaleChange`, which holds the link to the
 * scripts. That callback exists only between `OnEnable` and `OnDisable`.
 */
#include "ui/pointer/DragMoveScrollView.h"

#include "core/lua/LumoManager.h"
#include "engine/input/Input.h"
#include "engine/reflect/Type.h"

namespace {

// With `dragSpeed` 5, a pointer step of 20 pixels moves the rectangle by 20 * 5 * 0.1 = 10.
constexpr float kSpeedUnit = 0.1f;

/// Takes a copy of the list, which a script's callback may change.
template <class Item, class Step>
void ForEach(std::vector<Ref<Item>> items, Step step) {
    for (const Ref<Item>& item : items) {
        // Empty entries are skipped. `std::invoke` lets the step be a lambda or a pointer to a
        // member function.
        if (item) std::invoke(step, *item);
    }
}

}  // namespace

void DragBaseItem::ResetPos() const {
    if (!rt) return;
    rt->SetLocalPosition(Vector3::zero);
    rt->SetLocalScale(Vector3::one);
}

void DragBaseItem::Describe(Type<DragBaseItem>& type) {
    type.Field("dragSpeed", &DragBaseItem::dragSpeed, Stored | Script).Field("rt", &DragBaseItem::rt, Stored | Script);
}

DragRectInfo::DragRectInfo(int speed, const Ref<RectTransform>& rect) {
    dragSpeed = speed;
    rt = rect;
}

void DragRectInfo::BeginDrag(Vector2 pointer) {
    // `Drag` leaves this alone when there is no rectangle, so it stays false and the companions
    // still move.
    isborder = false;
    if (rt) drag_.Begin(*rt, pointer);
}

void DragRectInfo::Drag(Vector2 pointer) {
    if (rt) isborder = drag_.Move(*rt, pointer, static_cast<float>(dragSpeed) * kSpeedUnit, DragMode::Map);
}

void DragRectInfo::EndDrag() {
    if (rt) drag_.End(*rt);
}

void DragRectInfo::Describe(Type<DragRectInfo>& type) {
    type.Constructor<int, Ref<RectTransform>>().Field("isborder", &DragRectInfo::isborder);
}

void Scaleinfo::UpdateZoom(float offset) {
    // Set first, so that each early return counts as a refusal; only a step that goes through
    // clears it.
    isboder = true;
    // A speed of zero would divide by zero below.
    if (!rt || dragSpeed == 0) return;
    // With `dragSpeed` 100, fingers 50 pixels further apart add 0.5. From 4.8 that gives 5.3,
    // which is over a limit of 5, so the scale stays at 4.8 and isn't cut to 5.
    const Vector3 scale = rt->LocalScale() + Vector3::one * (offset / static_cast<float>(dragSpeed));
    const auto fits = [this](float value) { return value >= minScale && value <= m_maxScale; };
    if (!fits(scale.x) || !fits(scale.y) || !fits(scale.z)) return;
    isboder = false;
    rt->SetLocalScale(scale);
    // Comes last, so that the callback finds the new scale and the flag already in place.
    ScaleChangeCallback(scale);
}

void Scaleinfo::Describe(Type<Scaleinfo>& type) {
    type.Constructor<>()
        .Field("m_maxScale", &Scaleinfo::m_maxScale, Stored | Script)
        .Field("minScale", &Scaleinfo::minScale, Stored | Script)
        .Field("isboder", &Scaleinfo::isboder)
        .Field("ScaleChangeCallback", &Scaleinfo::ScaleChangeCallback);
}

void DragRectInfoAsset::BeginDrag(Vector2 pointer) const {
    ForEach(batchs, [&](DragRectInfo& item) { item.BeginDrag(pointer); });
}

void DragRectInfoAsset::Drag(Vector2 pointer) const {
    ForEach(batchs, [&](DragRectInfo& item) { item.Drag(pointer); });
}

void DragRectInfoAsset::EndDrag() const {
    ForEach(batchs, &DragRectInfo::EndDrag);
}

void DragRectInfoAsset::ResetPos() const {
    // Both lists get position and scale reset, whichever of the two their gesture changes.
    ForEach(scalebatchs, &DragBaseItem::ResetPos);
    ForEach(batchs, &DragBaseItem::ResetPos);
}

void DragRectInfoAsset::updateZoomScale(float offset) const {
    ForEach(scalebatchs, [&](Scaleinfo& item) { item.UpdateZoom(offset); });
}

void DragRectInfoAsset::Describe(Type<DragRectInfoAsset>& type) {
    using Self = DragRectInfoAsset;
    type.Constructor<>()
        .Field("batchs", &Self::batchs, Stored | Script)
        .Field("scalebatchs", &Self::scalebatchs, Stored | Script)
        .Method("ResetPos", &Self::ResetPos)
        .Method("updateZoomScale", &Self::updateZoomScale);
}

void DragMoveScrollView::OnEnable() {
    maindrag->ResetPos();
    dragasset->ResetPos();
    // Set at each enabling because `OnDisable` takes it away; it captures this object.
    mainScale->ScaleChangeCallback = {this, [this](Vector3 scale) { OnActionScaleChange(scale); }};
}

void DragMoveScrollView::OnBeginDrag(PointerEvent& event) {
    // A second finger means a pinch, which `OnFrame` handles.
    if (Input::TouchCount() >= 2) return;
    maindrag->BeginDrag(event.position);
    dragasset->BeginDrag(event.position);
}

void DragMoveScrollView::OnDrag(PointerEvent& event) {
    const int touches = Input::TouchCount();
    if (touches >= 2) {
        // Remembers the pinch, during which nothing is panned.
        touchNum = touches;
    } else if (touches == 1 && touchNum > 1) {
        // One finger has been lifted. The drag starts again from the remaining one, since
        // measuring from the point before the pinch would make the picture jump. The next event,
        // with `touchNum` now 1, moves it normally.
        touchNum = 1;
        OnBeginDrag(event);
    } else {
        maindrag->Drag(event.position);
        // Must follow the picture's own move, which has just set `isborder`.
        if (!maindrag->isborder) dragasset->Drag(event.position);
    }
}

void DragMoveScrollView::OnEndDrag(PointerEvent&) {
    maindrag->EndDrag();
    dragasset->EndDrag();
}

void DragMoveScrollView::OnFrame() {
    if (Input::TouchCount() < 2) return;
    const Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
    const float span = Distance(first.position, second.position);
    // Stores the new distance and takes the change since the last one: from 200 to 230 gives 30,
    // and a closing pinch gives a negative offset.
    const float offset = span - std::exchange(pinchSpan_, span);
    // When the second finger has just landed, the stored distance belongs to an earlier pinch. The
    // new one is kept for the next frame, but this offset means nothing.
    if (second.phase == TouchPhase::Began) return;

    const Ref<Scaleinfo> zoom = mainScale;  // Its callback runs scripts.
    zoom->UpdateZoom(offset);
    // As with panning, companions zoom only if the picture accepted the step.
    if (!zoom->isboder) dragasset->updateZoomScale(offset);
}

void DragMoveScrollView::OnActionScaleChange(Vector3 scale) {
    const bool below = scale.x < criticalvalue.x || scale.y < criticalvalue.y || scale.z < criticalvalue.z;
    // Scripts hear only of a switch. With a critical value of 2 on all axes, scales of 3, 1.8, 1.5
    // and 2.2 send the hide call at 1.8 and the show call at 2.2.
    if (!Change(ishide, below)) return;
    LumoManager::Instance().SafeDoString(below ? "ZUHelper.OnHideScrollViewTalent()"
                                               : "ZUHelper.OnShowScrollViewTalent()");
}

void DragMoveScrollView::Describe(Type<DragMoveScrollView>& type) {
    using Self = DragMoveScrollView;
    type.Field("canmove", &Self::canmove, Stored)
        .Field("canSccale", &Self::canSccale, Stored)
        .Field("dragasset", &Self::dragasset, Stored | Script)
        .Field("maindrag", &Self::maindrag, Stored | Script)
        .Field("mainScale", &Self::mainScale, Stored | Script)
        .Field("criticalvalue", &Self::criticalvalue, Stored | Script)
        .Method("OnActionScaleChange", &Self::OnActionScaleChange)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnEndDrag", &Self::OnEndDrag)
        .Function("SetRtAnchorSafe", &RectDrag::SetRtAnchorSafe);
}

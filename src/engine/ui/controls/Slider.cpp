/*
 * Keeps a number within a range and turns it into anchors for the handle and the fill, and pointer
 * positions back into the number. Every write of the value ends in Store, which rounds, clamps and
 * redraws; SetValue adds the event when the value really changed. Dragging goes the same way
 * through the normalized value.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/reflect/Type.h"
#include "engine/ui/graphics/Image.h"

namespace Vessa {
namespace {

void SpanAnchors(RectTransform& rect, int axis, float from, float to) {
    Vector2 min = rect.AnchorMin(), max = rect.AnchorMax();
    // The handle gets the same anchor twice, so it is pinned to a point, while a fill is spread
    // between two.
    min[axis] = from;
    max[axis] = to;
    rect.SetAnchors(min, max);
}

}  // namespace

void Slider::SetValue(float value) {
    if (Store(value)) onValueChanged.Raise(value_);
}

void Slider::SetRange(float min, float max) {
    // Also refuses finite ends whose distance overflows to infinity.
    if (!std::isfinite(max - min)) return;
    min_ = min;
    max_ = max;
    // Fits the value to the new range: 8 becomes 5 when the maximum drops to 5, and the event is
    // raised.
    SetValue(value_);
}

bool Slider::Store(float value) {
    if (std::isnan(value)) return false;
    const bool changed = Change(value_, Math::Clamp(wholeNumbers ? std::round(value) : value, min_, max_));
    // Needed even for an unchanged value: 5 moves from the middle to a quarter when the range
    // grows from 0..10 to 0..20.
    if (IsActiveAndEnabled()) ShowValue();
    return changed;
}

bool Slider::IsReversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::ShowValue() {
    const float position = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
    if (handleRect) SpanAnchors(*handleRect, Axis(), position, position);
    if (!fillRect) return;
    if (const Ref<Image> image = fillRect->GetComponent<Image>(); image && image->GetImageType() == ImageType::Filled) {
        image->SetFillAmount(NormalizedValue());
    } else {
        // At a quarter, a right-to-left slider has its handle at 0.75 and its fill from 0.75 to 1.
        SpanAnchors(*fillRect, Axis(), IsReversed() ? position : 0, IsReversed() ? 1 : position);
    }
}

std::optional<float> Slider::TrackPosition(const PointerEvent& event) const {
    const Ref<RectTransform> part = handleRect ? handleRect : fillRect;
    const RectTransform& track = part && part->ParentRect() ? *part->ParentRect() : GetRectTransform();
    const std::optional<Vector2> point = track.ScreenPointToLocal(event.position, event.pressCamera);
    if (!point || track.Size()[Axis()] <= 0) return std::nullopt;
    // On a track from -50 to 50, a pointer at 0 gives 0.5. Beyond the ends the result leaves 0..1.
    return (*point - track.GetRect().Min())[Axis()] / track.Size()[Axis()];
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    const std::optional<float> position = TrackPosition(event);
    const bool grabbed = position && handleRect && handleRect->ContainsScreenPoint(event.position, event.pressCamera);
    // Keeps the handle from jumping: grabbed at 0.52 while it stands at 0.5, it goes to 0.6 when
    // the pointer reaches 0.62. A press elsewhere on the track moves the value there at once.
    grabOffset_ = grabbed ? *position - handleRect->AnchorMin()[Axis()] : 0;
    if (!grabbed) OnDrag(event);
}

void Slider::OnDrag(PointerEvent& event) {
    const std::optional<float> position = Accepts(event) ? TrackPosition(event) : std::nullopt;
    if (position) SetNormalizedValue(IsReversed() ? 1 - (*position - grabOffset_) : *position - grabOffset_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Slider::Describe(Type<Slider>& type) {
    using Self = Slider;
    // The range stands before the value because SetValue clamps: 5 set while the range is still
    // 0..1 would become 1.
    type.Field("fillRect", &Self::fillRect, Stored | Script)
        .Field("handleRect", &Self::handleRect, Stored | Script)
        .Field("direction", &Self::direction, Stored | Script)
        .Field("wholeNumbers", &Self::wholeNumbers, Stored | Script)
        .Property("maxValue", &Self::MaxValue, &Self::SetMaxValue, Stored | Script)
        .Property("minValue", &Self::MinValue, &Self::SetMinValue, Stored | Script)
        .Property("value", &Self::GetValue, &Self::SetValue, Stored | Script)
        .Property("normalizedValue", &Self::NormalizedValue, &Self::SetNormalizedValue)
        .Field("onValueChanged", &Self::onValueChanged, Stored | Script)
        .Method("SetValueWithoutNotify", &Self::SetValueWithoutNotify);
}

}  // namespace Vessa

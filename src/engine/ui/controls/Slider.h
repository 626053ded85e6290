#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Vessa {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value in a range, shown by a fill and a handle; either may be missing. Each moves within its own parent. A fill
/// that is a filled image shows the value as its fill amount instead.
class Slider : public Selectable, public IDragHandler {
public:
    float GetValue() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { Store(value); }
    /// From 0 to 1.
    float NormalizedValue() const { return Math::InverseLerp(min_, max_, value_); }
    void SetNormalizedValue(float value) { SetValue(Math::Lerp(min_, max_, value)); }

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float min) { SetRange(min, max_); }
    void SetMaxValue(float max) { SetRange(min_, max); }

    void OnPointerDown(PointerEvent& event) override;
    void OnDragPossible(PointerEvent& event) override { event.useDragThreshold = false; }
    void OnDrag(PointerEvent& event) override;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    static void Describe(Type<Slider>& type);

protected:
    void OnEnable() override;

private:
    int Axis() const { return direction >= SliderDirection::BottomToTop ? 1 : 0; }
    bool IsReversed() const;
    void SetRange(float min, float max);
    /// True when the value changed.
    bool Store(float value);
    void ShowValue();
    /// Where the pointer is along the track, from 0 at the left or the bottom to 1.
    std::optional<float> TrackPosition(const PointerEvent& event) const;

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    /// Along the track, from the handle's middle to where it was grabbed.
    float grabOffset_ = 0;
};

}  // namespace Vessa

#pragma once

#include "engine/ui/canvas/UiComponent.h"
#include "engine/ui/events/PointerHandlers.h"
#include "ui/pointer/RectDrag.h"

/// Lets the pointer drag its own rectangle, within the limits of its mode.
class UGUIDrag : public UiComponent, public IDragHandler {
public:
    /// The speed is kept between 0.1 and 1.9.
    void Init(::DragMode dragMode, float dragSpeed);

    void OnBeginDrag(PointerEvent& event) override { drag_.Begin(GetRectTransform(), event.position); }
    void OnDrag(PointerEvent& event) override { drag_.Move(GetRectTransform(), event.position, DragSpeed, DragMode); }
    void OnEndDrag(PointerEvent&) override { drag_.End(GetRectTransform()); }

    ::DragMode DragMode = ::DragMode::Map;
    float DragSpeed = 1;

    static void Describe(Type<UGUIDrag>& type);

private:
    void OnCreate() override { Init(DragMode, DragSpeed); }

    RectDrag drag_;
};

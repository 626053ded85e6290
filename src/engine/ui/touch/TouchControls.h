#pragma once

#include <optional>

#include "engine/reflect/Event.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/PointerHandlers.h"

namespace Vessa {

/// An area of the screen that one finger at a time works. It needs a graphic, on its object or below, to be pressed on.
class TouchControl : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    bool IsTouched() const { return finger_.has_value(); }
    /// x is to the right and y up; zero while it is not touched.
    Vector2 Axis() const { return axis_; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnDragPossible(PointerEvent& event) override { event.useDragThreshold = false; }
    void OnDrag(PointerEvent& event) override;

    static void Describe(Type<TouchControl>& type);

protected:
    /// Its finger has come down, or has moved by `delta` pixels.
    virtual void Track(const PointerEvent& event, Vector2 delta) = 0;
    virtual void Release();
    void OnDisable() override { Release(); }

    Vector2 axis_;

private:
    std::optional<int> finger_;
};

/// A stick whose axis runs from 0 at the middle of its rectangle to length 1 at the rim.
class Joystick : public TouchControl {
public:
    /// Follows the finger, if it is given.
    Ref<RectTransform> thumb;
    /// Deflections below this count as none.
    float deadZone = 0.1f;
    /// A pace that the stick keeps for whatever it steers; it does not use it itself.
    float speed = 0.8f;

    /// A move begins with the first deflection, is reported in every frame, and ends when the finger lifts or the stick
    /// is switched off.
    Event<> onMoveStart;
    Event<Vector2> onMove;
    Event<> onMoveEnd;

    static void Describe(Type<Joystick>& type);

private:
    void Track(const PointerEvent& event, Vector2 delta) override;
    void Release() override;
    void OnFrame() override;

    bool moving_ = false;
};

/// Its axis is the finger's speed, in pixels per sixtieth of a second, times the sensitivity.
class TouchPad : public TouchControl {
public:
    float sensitivity = 1;

    static void Describe(Type<TouchPad>& type);

private:
    void Track(const PointerEvent& event, Vector2 delta) override;
    void OnLateFrame() override { axis_ = {}; }  // A finger at rest sends no drag.
};

}  // namespace Vessa

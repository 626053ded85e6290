#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/events/PointerHandlers.h"

// These turn the pointer's doings into events for the scripts, which may also call the handlers to act a gesture.

using UIPointerEvent = Event<Ref<PointerEvent>>;

class UIPointerClick : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEvent& event) override { onClick.Raise(event); }

    UIPointerEvent onClick;

    static void Describe(Type<UIPointerClick>& type);
};

/// Raises its event for every press that follows a first one within the interval, in unscaled time.
class UIPointerDoubleClick : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEvent& event) override;

    UIPointerEvent onClick;
    float Interval = 0.5f;

    static void Describe(Type<UIPointerDoubleClick>& type);

private:
    double firstClicked = 0;
};

class UIPointerDownUp : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEvent& event) override { onPressDown.Raise(event); }
    void OnPointerUp(PointerEvent& event) override { onPressUp.Raise(event); }

    UIPointerEvent onPressDown;
    UIPointerEvent onPressUp;

    static void Describe(Type<UIPointerDownUp>& type);
};

class UIPointerDrag : public Component, public IDragHandler {
public:
    void OnBeginDrag(PointerEvent& event) override { onBeginDrag.Raise(event); }
    void OnDrag(PointerEvent& event) override { onDrag.Raise(event); }
    void OnEndDrag(PointerEvent& event) override { onEndDrag.Raise(event); }

    UIPointerEvent onBeginDrag;
    UIPointerEvent onDrag;
    UIPointerEvent onEndDrag;
    /// Only the scripts read it.
    float dragSpeed = 2;

    static void Describe(Type<UIPointerDrag>& type);
};

/// A press is either a click or, once held for long enough in game time, a long press.
class UIPointerLongPress : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerExitHandler,
                           public IPointerClickHandler {
public:
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent&) override { isPointerDown = false; }
    void OnPointerExit(PointerEvent&) override { isPointerDown = false; }
    void OnPointerClick(PointerEvent& event) override;

    float durationThreshold = 1;
    Event<> onLongPress;
    Event<> onClick;

    static void Describe(Type<UIPointerLongPress>& type);

private:
    void OnFrame() override;
    /// It would miss the release.
    void OnDisable() override { isPointerDown = false; }

    bool isPointerDown = false;
    bool longPressTriggered = false;
    double timePressStarted = 0;
};

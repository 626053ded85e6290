#pragma once

#include "engine/ui/events/PointerEvent.h"

// A component receives the events whose interface it implements. An event goes to the object under the pointer or, if
// no component there takes it, to the nearest ancestor with one that does.
namespace Vessa {

/// Unlike the others, entering and leaving are told to the object and to all its ancestors.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

/// Goes to the object that took the press, wherever the pointer is by then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

/// Follows the release, when that is over the pressed object and no other object has taken the drag.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

/// `OnDragPossible` comes with the press; the drag begins once the pointer has moved far enough.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDragPossible(PointerEvent&){};
    virtual void OnBeginDrag(PointerEvent&){};
    virtual void OnDrag(PointerEvent& event) = 0;
    virtual void OnEndDrag(PointerEvent&){};
};

/// The mouse wheel.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};

/// The selected object is the one that the keyboard works on.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

/// The Return key, on the selected object.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

/// Lets the pointer pass through the graphics of its object and of all descendants wherever it answers false. It
/// must not change the scene.
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) const = 0;
};

}  // namespace Vessa

#pragma once

#include "engine/ui/events/PointerHandlers.h"

namespace Vessa {

/// Follows one finger over the graphics and sends its events.
class Pointer {
public:
    explicit Pointer(int id);

    /// Once a frame, before what else the finger did.
    void MoveTo(Vector2 position);
    void Press();
    void Release(bool cancelled);
    void Scroll(Vector2 notches);
    /// The finger is no longer over anything.
    void Leave() { Hover(nullptr); }

private:
    void Hover(const Ref<SceneObject>& object);
    void Drag();
    /// Calls `handler` on the object's components, if the object still exists.
    template <class Interface>
    void Send(Ref<SceneObject> object, void (Interface::*handler)(PointerEvent&));

    Ref<PointerEvent> event_;
    Ref<Camera> hoverCamera_;
    Ref<SceneObject> clickTarget_;
    Ref<SceneObject> lastPressed_;
    double lastPressTime_ = 0;
    bool pressed_ = false;
};

}  // namespace Vessa

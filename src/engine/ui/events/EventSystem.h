#pragma once

#include "engine/ui/events/PointerHandlers.h"

namespace Vessa {

/// Turns touches, the mouse and the keyboard into events on the graphics of all canvases. It starts with the first
/// canvas; a scene needs no object for it.
class EventSystem {
public:
    /// How many pixels a pointer moves before its press becomes a drag.
    static inline float dragThreshold = 10;

    /// The object of the topmost graphic that takes the pointer at that screen point; empty when there is none.
    static Ref<SceneObject> Raycast(Vector2 screenPoint);
    /// All of them, topmost first.
    static std::vector<Ref<SceneObject>> RaycastAll(Vector2 screenPoint);
    static bool IsOverUi(Vector2 screenPoint) { return static_cast<bool>(Raycast(screenPoint)); }

    static Ref<SceneObject> Selected();
    static void Select(const Ref<SceneObject>& object);

    /// Further calls do nothing.
    static void Start();

    static void Describe(Type<EventSystem>& type);
};

}  // namespace Vessa

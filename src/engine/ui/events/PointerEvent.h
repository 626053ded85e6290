#pragma once

#include "engine/scene/SceneObject.h"

namespace Vessa {

class Camera;

enum class PointerButton { Left, Right, Middle };

/// What one finger or mouse button is doing. The same record accompanies all the events of a press. Positions are
/// screen pixels from the lower left.
class PointerEvent : public Shared {
public:
    /// A finger's id. The mouse is finger 0.
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    /// Since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    /// 2 for the second of two quick presses on one object, and so on.
    int clickCount = 0;
    bool dragging = false;
    /// Clear it to keep the release from counting as a click.
    bool eligibleForClick = false;
    /// Clear it while handling the press to have the drag begin with the first movement.
    bool useDragThreshold = true;

    /// The topmost graphic's object under the pointer, and that object with its ancestors.
    Ref<SceneObject> pointerEnter;
    std::vector<Ref<SceneObject>> hovered;
    /// The objects that receive this press and its drag.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    /// What shows the pressed graphic; empty for an overlay. `RectTransform::ScreenPointToLocal` takes it.
    Ref<Camera> pressCamera;

    static void Describe(Type<PointerEvent>& type);
};

}  // namespace Vessa

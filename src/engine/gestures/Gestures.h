#pragma once

#include "engine/reflect/Event.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

/// The first of two quick taps is a `SimpleTap`, the second a `DoubleTap`.
enum class GestureType { SimpleTap, DoubleTap, LongTapStart, SwipeStart, SwipeEnd };

struct Gesture {
    GestureType type = GestureType::SimpleTap;
    /// In screen points.
    Vector2 position;
    /// Real seconds since the finger came down.
    float actionTime = 0;
    /// The object of the nearest collider, trigger or not, that the main camera shows at the position.
    Ref<SceneObject> pickedObject;
    /// The topmost graphic's object where the finger came down.
    Ref<SceneObject> pickedUiElement;

    static void Describe(Type<Gesture>& type);
};

/// Recognises what each finger does, ahead of the frame's fixed steps, from the first use of an event on. A finger that
/// works a joystick makes no gestures.
class Gestures {
public:
    /// Seconds.
    static constexpr float kDoubleTapTime = 0.3f;
    static constexpr float kLongTapTime = 1;
    /// Pixels: how far a finger may stray and still tap, and how far apart the taps of a double tap may be.
    static constexpr float kTapTolerance = 15;
    static constexpr float kDoubleTapTolerance = 60;

    static Event<Gesture>& OnGesture();
    static Event<Gesture>& OnSimpleTap();

    static void Describe(Type<Gestures>& type);
};

}  // namespace Vessa

/*
 * Makes gestures known to the reflection layer: the fields of a Gesture, the two events as
 * properties and the names of the enum values.
 */
#include "engine/gestures/GestureTypes.h"

#include "engine/gestures/Gestures.h"
#include "engine/reflect/Type.h"

namespace Vessa {

void Gesture::Describe(Type<Gesture>& type) {
    // These strings are names of their own, so renaming a C++ member does not change them.
    type.Field("type", &Gesture::type)
        .Field("position", &Gesture::position)
        .Field("actionTime", &Gesture::actionTime)
        .Field("pickedObject", &Gesture::pickedObject)
        .Field("pickedUiElement", &Gesture::pickedUiElement);
}

void Gestures::Describe(Type<Gestures>& type) {
    type.Property("onGesture", &Gestures::OnGesture).Property("onSimpleTap", &Gestures::OnSimpleTap);
}

void RegisterGestureTypes() {
    // Each name is paired with its value, so the order of this list is free.
    RegisterEnum<GestureType>({{"SimpleTap", GestureType::SimpleTap},
                               {"DoubleTap", GestureType::DoubleTap},
                               {"LongTapStart", GestureType::LongTapStart},
                               {"SwipeStart", GestureType::SwipeStart},
                               {"SwipeEnd", GestureType::SwipeEnd}});
    Register<Gesture, Gestures>();
}

}  // namespace Vessa

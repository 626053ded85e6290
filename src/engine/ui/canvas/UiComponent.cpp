/*
 * Ties a component to the rectangle and the canvas of its object, and spreads a callback from an
 * object down to its descendants.
 */
#include "engine/ui/canvas/UiComponent.h"

#include "engine/reflect/Type.h"
#include "engine/ui/canvas/Canvas.h"

namespace Vessa {

RectTransform& UiComponent::GetRectTransform() const {
    RectTransform* rect = RectTransform::Of(&GetTransform());
    if (!rect) throw Error(Format("\"{0}\" has no RectTransform", Name()));
    return *rect;
}

Ref<Canvas> UiComponent::GetCanvas() const {
    return Canvas::Nearest(GetTransform());
}

void UiComponent::Broadcast(void (UiComponent::*callback)()) const {
    if (!Owner().IsActiveInHierarchy()) return;
    for (const Ref<UiComponent>& component : GetComponentsInChildren<UiComponent>()) {
        // A callback that ran earlier in this loop may have destroyed or disabled this component,
        // so it is tested just before its turn.
        if (component && component->IsActiveAndEnabled()) Guarded([&] { (*component.*callback)(); });
    }
}

void UiComponent::Describe(Type<UiComponent>& type) {
    type.Property("rectTransform", &UiComponent::GetRectTransform).Property("canvas", &UiComponent::GetCanvas);
}

}  // namespace Vessa

#pragma once

#include "engine/ui/canvas/RectTransform.h"

namespace Vessa {

/// The base of the toolkit's components. An override of a callback calls the version that it overrides.
class UiComponent : public Component {
public:
    /// Raises an `Error` on an object with a plain transform.
    RectTransform& GetRectTransform() const;
    /// The nearest enabled canvas at or above the object; empty when there is none.
    Ref<Canvas> GetCanvas() const;

    // These reach enabled components.
    /// The object's rectangle has another size or pivot.
    virtual void OnRectChanged() {}
    /// A canvas at or above the object came, went, or changed its scale or the way it sorts.
    virtual void OnCanvasChanged() {}
    /// A canvas group at or above the object came, went, or changed whether it is interactable.
    virtual void OnGroupChanged() {}

    static void Describe(Type<UiComponent>& type);

protected:
    /// Calls `callback` on the enabled components of the object and of its descendants.
    void Broadcast(void (UiComponent::*callback)()) const;

    /// For setters: stores `value`, and tells whether that changed anything.
    template <class T>
    static bool Change(T& member, const std::type_identity_t<T>& value) {
        if (member == value) return false;
        member = value;
        return true;
    }

    /// For `OnEnable` and `OnDisable`.
    template <class T>
    void TakeRole(T* RectTransform::Roles::*role) {
        GetRectTransform().roles.*role = static_cast<T*>(this);
    }
    template <class T>
    void LeaveRole(T* RectTransform::Roles::*role) {
        if (T*& holder = GetRectTransform().roles.*role; holder == this) holder = nullptr;
    }
};

}  // namespace Vessa

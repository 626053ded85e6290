/*
 * Hooks the base dropdown's two steps that open and close its list, and raises one event around
 * them. The building and the removal stay with the base class.
 */
#include "ui/controls/DropdownEx.h"

#include "engine/reflect/Type.h"

Ref<SceneObject> DropdownEx::CreateList(SceneObject& original) {
    const Ref<SceneObject> kept = original;  // A handler may destroy it.
    onDropdownListActiveChanged.Raise(true);
    return Dropdown::CreateList(*kept);
}

void DropdownEx::DestroyBlocker(const Ref<SceneObject>& blocker) {
    Dropdown::DestroyBlocker(blocker);
    onDropdownListActiveChanged.Raise(false);
}

void DropdownEx::Describe(Type<DropdownEx>& type) {
    type.Field("onDropdownListActiveChanged", &DropdownEx::onDropdownListActiveChanged, Stored | Script);
}

#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/controls/Dropdown.h"

class DropdownEx : public Dropdown {
public:
    /// True before the list is built, false once it has closed.
    Event<bool> onDropdownListActiveChanged;

    static void Describe(Type<DropdownEx>& type);

private:
    Ref<SceneObject> CreateList(SceneObject& original) override;
    void DestroyBlocker(const Ref<SceneObject>& blocker) override;
};

/*
 * A selectable control that turns pointer clicks and submits into one event and adds no other
 * state.
 */
#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Vessa {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit() override;

    Event<> onClick;

    static void Describe(Type<Button>& type);
};

}  // namespace Vessa

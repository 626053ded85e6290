/*
 * Starts a colour change after each rest, measured in fixed steps, and describes the two variants,
 * which differ only in which inherited list they expose.
 */
#include "world/materials/ColorChanger.h"

#include "engine/reflect/Type.h"
#include "engine/render/Light.h"

void TimedColorCycle::OnFixedStep() {
    // Returning before the timer moves keeps the change out of the rest: with an interval of 2 and
    // a change of 3 seconds, changes start about 5 seconds apart.
    if (change_ && !change_->IsDone()) return;
    timer += Time::FixedDelta();
    if (timer < changeColorInterval) return;
    timer = 0;
    change_ = StartSequence(ChangeColor());
}

void TimedColorCycle::Describe(Type<TimedColorCycle>& type) {
    type.Field("changeColorInterval", &TimedColorCycle::changeColorInterval, Stored);
}

void ColorChanger::Describe(Type<ColorChanger>& type) {
    type.Field("colorLights", &ColorChanger::colorLights, Stored);
}

void MaterialChanger::Describe(Type<MaterialChanger>& type) {
    type.Field("materials", &MaterialChanger::glowObjects, Stored);
}

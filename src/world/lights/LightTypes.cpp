/*
 * Makes the light components and the enums of SmoothlyLight known to the reflection system, in a
 * single call.
 */
#include "world/lights/LightTypes.h"

#include "engine/reflect/Type.h"
#include "world/lights/IntensityTempo.h"
#include "world/lights/Light2D.h"
#include "world/lights/LightController.h"
#include "world/lights/SmoothlyLight.h"

void RegisterLightTypes() {
    Register<SmoothlyLight, LightController, LightSwitch, SourceLightManager, IntensityTempo, Ravo::Light2D>();
    using Start = SmoothlyLight::StartState;
    // The strings are the registered names of the values, separate from the C++ identifiers beside
    // them.
    RegisterEnum<Start>({{"Decrease", Start::Decrease}, {"Increase", Start::Increase}});
    using Moment = SmoothlyLight::ChangeColorMoment;
    RegisterEnum<Moment>({{"On", Moment::On}, {"Off", Moment::Off}});
}

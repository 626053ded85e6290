/*
 * Registers the two UI particle components with the reflection system.
 */
#include "ui/particles/UiParticleTypes.h"

#include "engine/reflect/Type.h"
#include "ui/particles/UIParticleSystem.h"

void RegisterUiParticleTypes() {
    Register<UIParticleSystem, ParticleSystemComponent>();
}

#include "ui/UiTypes.h"

#include "ui/particles/UiParticleTypes.h"
#include "ui/startup/StartupTypes.h"
#include "ui/tweens/UiTweenTypes.h"
#include "world/WorldTypes.h"

void RegisterUiTypes() {
    RegisterWorldTypes();
    RegisterStartupTypes();
    RegisterUiTweenTypes();
    RegisterUiParticleTypes();
}

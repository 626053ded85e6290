/*
 * Registers the types of the world, the startup and the user interface for reflection, by calling
 * the registration function of each group in a fixed order, the world first. A new group needs
 * both its header and its call here.
 */
#include "ui/UiTypes.h"

#include "ui/controls/UiControlTypes.h"
#include "ui/effects/UiEffectTypes.h"
#include "ui/guides/UiGuideTypes.h"
#include "ui/layout/UiLayoutTypes.h"
#include "ui/masks/UiMaskTypes.h"
#include "ui/particles/UiParticleTypes.h"
#include "ui/pointer/UiPointerTypes.h"
#include "ui/startup/StartupTypes.h"
#include "ui/texts/UiTextTypes.h"
#include "ui/tweens/UiTweenTypes.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "world/WorldTypes.h"

void RegisterUiTypes() {
    RegisterWorldTypes();
    RegisterStartupTypes();
    RegisterUiTextTypes();
    RegisterUiEffectTypes();
    RegisterUiLayoutTypes();
    RegisterUiPointerTypes();
    RegisterUiControlTypes();
    RegisterUiMaskTypes();
    RegisterUiGuideTypes();
    RegisterUiWidgetTypes();
    RegisterUiTweenTypes();
    RegisterUiParticleTypes();
}

/*
 * Registers the mask, depth and blur types with the reflection system, in a single call that takes
 * them as one list.
 */
#include "ui/masks/UiMaskTypes.h"

#include "engine/reflect/Type.h"
#include "ui/masks/BlurPanel.h"
#include "ui/masks/EffectDepth.h"
#include "ui/masks/EffectMasks.h"
#include "ui/masks/MaskableParticle.h"

void RegisterUiMaskTypes() {
    Register<DepthCanvas, UIEffectGroupDepth, UIEffectSortingGroupDepth, UIEffectDepth, SpineDepth, UIMaskGroup,
             UpdateStentil, CanvasOverrideMask, MaskableParticle, BlurPanel>();
}

/*
 * Hands the effect components and the two material utilities to the engine's type registry in one
 * call.
 */
#include "ui/effects/UiEffectTypes.h"

#include "engine/reflect/Type.h"
#include "ui/effects/EffectMaterials.h"
#include "ui/effects/GrayGraphic.h"
#include "ui/effects/OutlineEx.h"
#include "ui/effects/Shadow.h"
#include "ui/effects/VertexEffects.h"

void RegisterUiEffectTypes() {
    Register<TextGradient, TextSpacing, UIFlippable, Ravo::Shadow, Ravo::ModifiedShadow, Ravo::OutlineExEmoji,
             UIGrayUtil, UIOutLineExUtil, OutlineEx, GrayGraphic, GrayGroup>();
}

/*
 * Names the layers through `GameLayer`, then registers the helper types with the reflection
 * system, all in one call.
 */
#include "core/helpers/HelperTypes.h"

#include "core/helpers/GameLayer.h"
#include "core/helpers/LuaHelper.h"
#include "core/helpers/TransformExtend.h"
#include "core/helpers/VessaEngineObjectExtention.h"
#include "engine/reflect/Type.h"

void RegisterHelperTypes() {
    GameLayer::NameLayers();
    Register<LUMONOGC::AnimatorStateInfo, GameLayer, LuaHelper, TransformExtend, VessaEngineObjectExtention>();
}

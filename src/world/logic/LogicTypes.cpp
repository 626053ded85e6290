/*
 * Hands the logic helper and the creature marker to the reflection system in one call.
 */
#include "world/logic/LogicTypes.h"

#include "engine/reflect/Type.h"
#include "world/logic/Helper.h"
#include "world/logic/MonsterInfoBehaviour.h"

void RegisterLogicTypes() {
    Register<Assets::Scripts::GameLogic::Utility::Helper, MonsterInfoBehaviour>();
}

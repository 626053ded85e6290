#include "core/lua/LuaTypes.h"

#include "core/lua/LuaUpdater.h"
#include "core/lua/LumoBehaviour.h"
#include "core/lua/LumoManager.h"
#include "engine/reflect/Type.h"

void RegisterLuaTypes() {
    Register<LumoManager, LuaUpdater, LumoBehaviour>();
}

/*
 * Registers the types with which scripts build typed containers and callbacks and inspect values,
 * all in one call.
 */
#include "core/dynamic/DynamicTypes.h"

#include "core/dynamic/LuaDebugTool.h"
#include "core/dynamic/LumoHelper.h"
#include "core/dynamic/TypedCallback.h"
#include "core/dynamic/TypedContainers.h"
#include "engine/reflect/Type.h"

void RegisterDynamicTypes() {
    Register<RuntimeType, TypedArray, TypedList, TypedDictionary, TypedCallback, LumoHelper, LuaValueInfo,
             LuaDebugTool>();
}

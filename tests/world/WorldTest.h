#pragma once

#include "core/lua/LumoManager.h"
#include "support/TestSupport.h"
#include "world/WorldTypes.h"

/// The world's types, with `Lua` running in the interpreter whose globals the module calls.
class WorldTest : public EngineTest {
protected:
    WorldTest() { RegisterWorldTypes(); }

    LuaState& Scripts() override { return *LumoManager::Instance().GetLuaEnv(); }
};

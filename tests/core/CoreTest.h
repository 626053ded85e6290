#pragma once

#include "core/CoreTypes.h"
#include "core/lua/LumoManager.h"
#include "engine/scene/Scenes.h"
#include "support/TestSupport.h"

/// The core's types, with `Lua` running in the Lua host's interpreter.
class CoreTest : public EngineTest {
protected:
    CoreTest() { RegisterCoreTypes(); }

    LuaState& Scripts() override { return *LumoManager::Instance().GetLuaEnv(); }

    /// Each chunk must fail with an error that holds the text beside it.
    void ExpectLuaErrors(std::initializer_list<std::pair<const char*, const char*>> cases) {
        for (const auto& [source, error] : cases) EXPECT_THAT(LuaError(source), HasSubstr(error)) << source;
    }

    static void LoadEmptyScene() { Scenes::Load(*ReadScene(Json::Parse(R"({"name": "Next", "objects": []})"))); }
};

#pragma once

#include "core/lua/LumoManager.h"
#include "support/TestSupport.h"
#include "world/WorldTypes.h"

/// The world's types, with `Lua` running in the interpreter whose globals the module calls.
class WorldTest : public EngineTest {
protected:
    using Texts = std::vector<std::string>;

    WorldTest() { RegisterWorldTypes(); }

    LuaState& Scripts() override { return *LumoManager::Instance().GetLuaEnv(); }

    /// From now on every global that is not defined is a function that notes its call.
    void NoteCalls() {
        Lua(R"(calls = {}
            setmetatable(_G, {__index = function(_, name)
                return function(...)
                    local texts = {}
                    for i = 1, select('#', ...) do
                        local value = select(i, ...)
                        local ok, objectName = pcall(function() return value.name end)
                        texts[i] = ok and objectName or tostring(value)
                    end
                    calls[#calls + 1] = name .. '(' .. table.concat(texts, ', ') .. ')'
                end
            end}))");
    }
    /// What the scripts were told since the last time.
    Texts TakeCalls() { return FromValue<Texts>(Lua("local taken = calls; calls = {}; return taken")); }

    static void AddSoundController() {
        Spawn(R"({"name": "SoundController", "components": [{"type": "SoundController"}]})");
    }
};

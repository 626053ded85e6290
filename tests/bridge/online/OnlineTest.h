#pragma once

#include "bridge/BridgeTypes.h"
#include "core/lua/LumoManager.h"
#include "support/TestSupport.h"

/// The bridge's types, with the Lua host's own interpreter, so that compiled code finds the scripts' globals.
class OnlineTest : public EngineTest {
protected:
    OnlineTest() { RegisterBridgeTypes(); }

    LuaState& Scripts() override { return *LumoManager::Instance().GetLuaEnv(); }

    [[nodiscard]] bool RunUntilLogged(const std::string& part) {
        return RunUntil([&] { return testing::Matches(Contains(HasSubstr(part)))(log.lines); });
    }
};

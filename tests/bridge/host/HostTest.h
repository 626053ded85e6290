#pragma once

#include "bridge/BridgeTypes.h"
#include "bridge/host/NativeToVessa.h"
#include "bridge/host/TestHost.h"
#include "bridge/host/VessaToNative.h"
#include "bridge/session/PlayerManager.h"
#include "core/lua/LumoManager.h"
#include "support/TestSupport.h"

/// The bridge between a host that takes notes and scripts that do: what either is told goes into one list.
class HostTest : public EngineTest {
protected:
    HostTest() {
        RegisterBridgeTypes();
        NativeToVessa::Instance().init();
        SetGlobal("Note", Callback<void(std::string)>([this](std::string note) { notes_.push_back(std::move(note)); }));
        Lua(R"lua(Bridge, Player = V.VessaToNative.Instance, V.PlayerManager.Instance
            function Noting(name) return function(...) Note(name .. "(" .. table.concat({...}, ",") .. ")") end end
            for _, name in ipairs{"OnTriggerChangeShowRoom", "ActivityShareSuccess", "PendantPayResult", "ShowMegBox"} do
                _G[name] = Noting(name)
            end)lua");
    }

    LuaState& Scripts() override { return *LumoManager::Instance().GetLuaEnv(); }

    static void Tell(std::string_view method, std::string_view argument = {}) {
        SceneObject::SendMessageTo("GameObject", method, argument);
    }
    /// Since the last call: requests as "method:argument", and calls of the scripts as "name(arguments)".
    std::vector<std::string> Notes() { return std::exchange(notes_, {}); }

private:
    std::vector<std::string> notes_;
    TestHost host_{[this](std::string_view method, std::string_view argument) {
        notes_.push_back(Format("{0}:{1}", method, argument));
    }};
};

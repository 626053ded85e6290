// The host's messages, one JSON object a line, as the desktop host reads them from its standard input.

#include "app/desktop/HostLines.h"

#include "FuzzTarget.h"
#include "ModuleFrames.h"
#include "bridge/BridgeTypes.h"
#include "bridge/host/NativeToVessa.h"
#include "core/lua/LumoManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterBridgeTypes();
    NativeToVessa::Instance().init();
    // The script functions that the handlers call.
    LumoManager::Instance().GetLuaEnv()->DoString(R"(
        function OnTriggerChangeShowRoom(style) end
        function ActivityShareSuccess(activityId) end
        function PendantPayResult() return 0 end)");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HostLines lines;
    lines.Receive(Fuzz::Text(data, size));
    lines.End();
    Fuzz::RunModuleFrames();
    Vessa::FuzzLog::ForgetSecrets();  // Each token is masked from then on, in every line.
    return 0;
}

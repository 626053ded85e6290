// The server-list service's reply to the user's token, as a request receives it, and a server list as the scripts
// hand it over.

#include "FuzzTarget.h"
#include "bridge/BridgeTypes.h"
#include "bridge/session/ServerListManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::UseScratchFolders();
    RegisterBridgeTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    Fuzz::Guarded([&] { ServerListManager::Instance().Receive(text); });
    return Fuzz::Guarded([&] { ServerListManager::Instance().ParseServerListData(text); });
}

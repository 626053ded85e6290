// The advertising boards' configuration, as both board managers download it: the main one with activities and day
// lists, and the daily one.

#include "FuzzTarget.h"
#include "world/WorldTypes.h"
#include "world/boards/AdvertisingBoardManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::UseScratchFolders();
    RegisterWorldTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    Fuzz::Guarded([&] { AdvertisingBoardManager::Instance().ParseDictionary(text); });
    return Fuzz::Guarded([&] { AdvertisingBoardEverydayManager::Instance().ParseDictionary(text); });
}

// A scene (".scene") of a bundle, whose objects' components may be of any of the module's types.

#include "AssetImport.h"
#include "app/AppTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterAppTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::ImportAsset("Assets/AssetsPackage/Fuzz/input.scene", data, size);
}

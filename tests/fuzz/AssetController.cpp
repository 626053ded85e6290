// An animator controller (".controller") of a bundle: the JSON of one described object, and the module's types.

#include "AssetImport.h"
#include "app/AppTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterAppTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::ImportAsset("Assets/AssetsPackage/Fuzz/input.controller", data, size);
}

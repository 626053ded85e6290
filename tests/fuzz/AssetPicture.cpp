// A picture of a bundle: the importer of ".png", ".jpg" and ".jpeg" reads PNG or JPG by its content.

#include "AssetImport.h"
#include "engine/EngineTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vessa::RegisterEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::ImportAsset("Assets/AssetsPackage/Fuzz/input.png", data, size);
}

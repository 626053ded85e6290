// A binary glTF model (".glb") of a bundle, with its buffers and pictures inside it.

#include "AssetImport.h"
#include "engine/EngineTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vessa::RegisterEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::ImportAsset("Assets/AssetsPackage/Fuzz/input.glb", data, size);
}

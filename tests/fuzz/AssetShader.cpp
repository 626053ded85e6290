// A shader (".shader") of a bundle, through its import: the text read, and the shader made of it.

#include "AssetImport.h"
#include "engine/EngineTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vessa::RegisterEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::ImportAsset("Assets/AssetsPackage/Fuzz/input.shader", data, size);
}

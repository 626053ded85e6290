// A picture of a bundle: the importer of ".png", ".jpg" and ".jpeg" reads PNG or JPG by its content.

#include "AssetImport.h"
#include "engine/EngineTypes.h"

// The picture library is a shared one, into which the fuzzer cannot see. This program carries its own copy, built from
// the same header, so that the library's branches guide the fuzzer and the sanitizers check its reads; the engine's
// calls reach this copy.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vessa::RegisterEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::ImportAsset("Assets/AssetsPackage/Fuzz/input.png", data, size);
}

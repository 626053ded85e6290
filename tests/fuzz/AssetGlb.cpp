// A binary glTF model (".glb") of a bundle, with its buffers and pictures inside it.

#include "AssetImport.h"
#include "engine/EngineTypes.h"

// The model and picture libraries are shared ones, into which the fuzzer cannot see. This program carries its own
// copies, built from the same headers, so that their branches guide the fuzzer and the sanitizers check their reads;
// the engine's calls reach these copies.
#define STB_IMAGE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vessa::RegisterEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::ImportAsset("Assets/AssetsPackage/Fuzz/input.glb", data, size);
}

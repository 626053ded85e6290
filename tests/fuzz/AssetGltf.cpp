// A text glTF model (".gltf") with its companions, the outside buffers and pictures that a bundle keeps beside it. The
// input is the text, a zero byte, then each companion that the text names, in its order, as a 32-bit little-endian
// size and that many bytes; the last one that is cut short takes what is left.

#include <algorithm>
#include <cstring>

#include "AssetImport.h"
#include "engine/EngineTypes.h"

// The model and picture libraries are shared ones, into which the fuzzer cannot see. This program carries its own
// copies, built from the same headers, so that their branches guide the fuzzer and the sanitizers check their reads;
// the engine's calls reach these copies.
#define STB_IMAGE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>

namespace {

constexpr std::size_t kSizeBytes = 4;

std::uint32_t TakeSize(Vessa::ByteSpan& rest) {
    std::uint8_t bytes[kSizeBytes] = {};
    std::copy_n(rest.begin(), std::min(kSizeBytes, rest.size()), bytes);
    rest = rest.subspan(std::min(kSizeBytes, rest.size()));
    return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
}

Vessa::AssetFile Carve(Vessa::ByteSpan input) {
    const auto end = std::find(input.begin(), input.end(), 0);
    Vessa::AssetFile file{"Assets/AssetsPackage/Fuzz/input.gltf", {input.begin(), end}};
    Vessa::ByteSpan rest = input.subspan(std::min<std::size_t>(end - input.begin() + 1, input.size()));
    std::vector<std::string> names;
    Fuzz::Guarded([&] { names = Vessa::AssetImporters::Find(file.path)->companions(file); });
    for (std::string& name : names) {
        if (rest.empty()) break;
        const std::uint32_t stated = TakeSize(rest);
        const std::size_t size = std::min<std::size_t>(stated, rest.size());
        file.companions.push_back({std::move(name), {rest.begin(), rest.begin() + std::ptrdiff_t(size)}});
        rest = rest.subspan(size);
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vessa::RegisterEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::ImportAsset(Carve({data, size}));
}

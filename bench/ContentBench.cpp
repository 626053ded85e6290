#include <benchmark/benchmark.h>

#include "content/ContentBuilder.h"
#include "engine/gpu/Picture.h"
#include "support/TestSupport.h"

namespace {

/// As large as a venue's large pictures are.
constexpr int kPictureSide = 2048;
constexpr int kMaterialCount = 40;

/// Not a plain colour, so that decoding it is real work.
std::string PictureFile() {
    Picture picture = Picture::Filled(kPictureSide, kPictureSide, TextureFormat::RGBA32, 255);
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) {
            const auto shade = [](int value) { return static_cast<std::uint8_t>(value & 255); };
            picture.SetPixel(x, y, {shade(x * 7), shade(y * 3), shade((x ^ y) + x * y % 13), 255});
        }
    }
    return std::string(AsText(picture.EncodePng()));
}

/// A source folder of that many materials, each of which names the one picture.
const TempFolder& MaterialsOnOnePicture(int materialCount) {
    static const std::string picture = PictureFile();
    static std::map<int, TempFolder> sources;
    if (const auto found = sources.find(materialCount); found != sources.end()) return found->second;
    const TempFolder& source = sources[materialCount];
    source.Write("Assets/AssetsPackage/Config/gameCfg.txt", "[GameSetting]\n");
    source.Write("Assets/AssetsPackage/Pictures/Large.png", picture);
    for (int i = 0; i < materialCount; ++i) {
        source.Write(Format("Assets/AssetsPackage/Materials/M{0}.mat", i),
                     R"({"shader": "@builtin/Unlit", "textures": {"_BaseMap": "@Pictures/Large.png"}})");
    }
    return source;
}

void Build(benchmark::State& state, int materialCount) {
    const TempFolder& source = MaterialsOnOnePicture(materialCount);
    const TempFolder out;
    for (auto _ : state) Content::Build(source.Path(), out.Path());
    state.SetItemsProcessed(state.iterations() * materialCount);
}

/// Within three times the baseline's time: the picture is imported once, not once for each material.
void ContentBuildSharedPicture(benchmark::State& state) {
    Build(state, kMaterialCount);
}
BENCHMARK(ContentBuildSharedPicture)->Unit(benchmark::kMillisecond);

void ContentBuildSharedPictureBaseline(benchmark::State& state) {
    Build(state, 1);
}
BENCHMARK(ContentBuildSharedPictureBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

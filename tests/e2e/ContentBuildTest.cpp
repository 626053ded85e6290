#include "engine/gpu/Picture.h"
#include "support/HostProcess.h"
#include "support/TestSupport.h"

namespace {

constexpr int kPictureCount = 8;
constexpr int kPictureSide = 2048;
constexpr long kPixelKilobytes = kPictureSide * kPictureSide * 4 / 1024;

/// The peak memory of the real tool's build of large pictures, each named by a material in the folder `materials`, or
/// by none where that is empty.
long PeakOfBuild(const TempFolder& folder, const std::string& materials) {
    // Of one colour, so that only the decoded pixels are large.
    static const std::string picture(
        AsText(Picture::Filled(kPictureSide, kPictureSide, TextureFormat::RGBA32, 90).EncodePng()));
    const std::string source = "source" + materials, assets = source + "/Assets/AssetsPackage/";
    folder.Write(assets + "Config/gameCfg.txt", "[GameSetting]\n");
    for (int i = 0; i < kPictureCount; ++i) {
        folder.Write(Format("{0}Pictures/P{1}.png", assets, i), picture);
        if (materials.empty()) continue;
        folder.Write(
            Format("{0}{1}/M{2}.mat", assets, materials, i),
            R"({"shader": "@builtin/Unlit", "textures": {"_BaseMap": "@Pictures/P)" + ToText(i) + R"(.png"}})");
    }
    ChildProcess build({ProgramPath("vintora-content"), "build", folder / source, folder / ("out" + materials)});
    EXPECT_EQ(build.Wait(), 0) << build.Log();
    return build.PeakKilobytes();
}

TEST(ContentBuild, MaterialsOnLargePicturesCostLittleMemoryWhicheverFolderSortsFirst) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers hold freed memory back, so a peak says nothing of what was kept";
#endif
    const TempFolder folder;
    const long pictures = PeakOfBuild(folder, "");
    ASSERT_GT(pictures, kPixelKilobytes);
    // A picture that waited, decoded, for the material that names it would add its pixels to the peak.
    for (const std::string materials : {"Materials", "Skins"}) {
        EXPECT_LT(PeakOfBuild(folder, materials), pictures * 3 / 2) << materials << " beside Pictures";
    }
}

}  // namespace

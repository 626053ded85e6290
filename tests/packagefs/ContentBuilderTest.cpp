#include <filesystem>

#include "content/AssetSources.h"
#include "content/ImportCheck.h"
#include "content/PackageListing.h"
#include "engine/base/Text.h"
#include "engine/data/Md5.h"
#include "engine/object/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "packagefs/TestContent.h"
#include "packagefs/manifest/TesselManifest.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/sIO.h"
#include "support/HostProcess.h"

using namespace Tessel;

namespace {

/// While it lives, the prefabs that a build makes are counted and watched, by their names, and what was still alive is
/// noted when each is made.
class WatchedPrefabs {
public:
    WatchedPrefabs() : real_(*AssetImporters::Find("any.prefab")) {
        RegisterPackageTypes();
        AssetImporters::Add({".prefab"}, {[this](AssetFile file) {
                                const std::string name(AssetNameOf(file.path));
                                DecodedAsset decoded = real_.decode(std::move(file));
                                decoded.make = [this, name, make = decoded.make](const AssetResolver& assets) {
                                    aliveAt[name] = Alive();
                                    ++made[name];
                                    AssetObjects objects = make(assets);
                                    watched_[name] = objects.front();
                                    return objects;
                                };
                                return decoded;
                            }});
    }
    WatchedPrefabs(const WatchedPrefabs&) = delete;
    WatchedPrefabs& operator=(const WatchedPrefabs&) = delete;
    ~WatchedPrefabs() { AssetImporters::Add({".prefab"}, real_); }

    std::set<std::string> Alive() const {
        std::set<std::string> names;
        for (const auto& [name, object] : watched_) {
            if (!object.HasExpired()) names.insert(name);
        }
        return names;
    }

    std::map<std::string, int> made;
    std::map<std::string, std::set<std::string>> aliveAt;

private:
    const AssetImporter real_;
    std::map<std::string, Weak<Object>> watched_;
};

class ContentBuilderTest : public EngineTest {
protected:
    template <class T>
    static Ref<T> Load(const std::string& bundleName, const std::string& assetPath) {
        return FileSystem::LoadAssetBundle(FileSystem::Instance().GetMd5(bundleName))->LoadAsset<T>(assetPath);
    }
    static std::string TextOf(const std::string& bundleName, const std::string& path) {
        return std::string(Load<TextAsset>(bundleName, "Assets/AssetsPackage/" + path)->Text());
    }
    std::set<std::string> ServedNames(const std::string& out) const {
        std::set<std::string> names;
        for (const std::string& file : sIO::GetFiles(folder / out + "/server/androidtest")) {
            names.insert(file.substr(file.rfind('/') + 1));
        }
        return names;
    }
};

TEST_F(ContentBuilderTest, BuiltContentMountsWithItsManifestAndMaps) {
    MountContent(folder, {{"Lua/Game/Main.lua", "return 1"},
                          {"A.prefab", R"({"from": "@Parts/B Part.prefab", "name": "@someone"})"},
                          {"Parts/B Part.prefab", R"({"from": "@C.prefab"})"},
                          {"C.prefab", R"({"children": [{"name": "Leaf"}]})"},
                          {"empty.txt", ""},
                          {".hidden/x.txt", "x"},
                          {"web/lang/en.xml", "<a/>"}});

    const auto manifest = Load<TesselManifest>("manifestAsset.qab", Config::manifestAsset);
    EXPECT_THAT(manifest->ShortToAssetPath("Main.bytes"),
                testing::Pointee(std::string("Assets/AssetsPackage/Lua/Game/Main.bytes")));
    EXPECT_THAT(manifest->GetBundlePath("Assets/AssetsPackage/Parts/B Part.prefab"),
                testing::Pointee(std::string("parts/bpart_prefab.assetbundle")));
    EXPECT_THAT(manifest->GetDepBundle("a_prefab.assetbundle"),
                testing::Pointee(ElementsAre("c_prefab.assetbundle", "parts/bpart_prefab.assetbundle")));
    EXPECT_FALSE(manifest->ShortToAssetPath("x.txt"));
    EXPECT_EQ(TextOf("lua/game/main_bytes.assetbundle", "Lua/Game/Main.bytes"), "return 1");
    EXPECT_EQ(TextOf("empty_txt.assetbundle", "empty.txt"), "");
    EXPECT_THAT(TextOf("assetbundleidmap_bytes.assetbundle", "AssetBundleIdMap.bytes"),
                HasSubstr("1,c_prefab.assetbundle\n"));
    EXPECT_THAT(TextOf("assetsmap_bytes.assetbundle", "AssetsMap.bytes"),
                HasSubstr("0,Assets/AssetsPackage/A.prefab,1,5\n"));
    EXPECT_EQ(Files::ReadText(folder / "server/lang/en.xml"), "<a/>");
    EXPECT_THAT(Content::ListPackage(folder / "app/AssetBundles/Package0.sfp"),
                AllOf(HasSubstr("verInfo.txt"), HasSubstr("  a_prefab.assetbundle\n")));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(ContentBuilderTest, OneChangedAssetChangesOnlyItsBundleAndTheFileMap) {
    BuildContent(folder / "one", {{"a.txt", "a"}, {"b.txt", "b"}});
    BuildContent(folder / "two", {{"a.txt", "a"}, {"b.txt", "B"}}, {.resVersion = "1.0.1"});

    std::set<std::string> added = ServedNames("two");
    for (const std::string& name : ServedNames("one")) added.erase(name);
    EXPECT_THAT(added, SizeIs(2));
    for (const std::string& name : added) {
        EXPECT_EQ(Md5::Of(Files::Read(folder / "two/server/androidv20/AssetBundles/" + name)), name);
    }
}

TEST_F(ContentBuilderTest, AModelsBufferTravelsWithItAndIsStoredOnce) {
    MountContent(folder, {{"M/m.gltf", R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{}],
                                           "buffers": [{"uri": "data/m.bin", "byteLength": 4}]})"},
                          {"M/data/m.bin", "1234"}});
    EXPECT_EQ(FileSystem::Instance().GetMd5("m/data/m_bin.assetbundle"), "");
    EXPECT_TRUE(Load<SceneObject>("m/m_gltf.assetbundle", "Assets/AssetsPackage/M/m.gltf"));
}

TEST_F(ContentBuilderTest, ALinkedFolderIsNotLeftOutAndAMissingConfigurationIsNoticed) {
    folder.Write("shared/b.txt", "b");
    folder.Write("source/Assets/AssetsPackage/a.txt", "a");
    std::filesystem::create_directory_symlink(folder / "shared", folder / "source/Assets/AssetsPackage/Linked");
    const Content::BuildResult result = Content::Build(folder / "source", folder / "out");
    EXPECT_THAT(Content::ListPackage(result.packagePath), HasSubstr("linked/b_txt.assetbundle"));
    EXPECT_FALSE(result.hasGameConfig);

    folder.Write("shared/gameCfg.txt", "");
    EXPECT_TRUE(Content::Build(folder / "source", folder / "out").hasGameConfig);
}

TEST_F(ContentBuilderTest, AMistakeNamesItsSourceFileAndPublishesNoVersion) {
    const std::string icon(AsText(Texture2D(1, 1).EncodeToPNG()));
    // One of each kind, read as the loader reads it, then what assets name; each with the parts of its message.
    const std::pair<ContentFiles, std::vector<std::string>> cases[] = {
        {{{"UI/Bad.prefab", "{\n  \"name\": \"Door\",\n}"}}, {"UI/Bad.prefab: malformed JSON at line 3"}},
        {{{"UI/Door.prefab", R"({"components": [{"type": "Vessa.Hinge"}]})"}},
         {"UI/Door.prefab: Door: there is no type Vessa.Hinge"}},
        {{{"Venue.scene", R"({"objects": [{"name": "Lamp", "positon": [0, 1, 0]}]})"}},
         {"Venue.scene: Venue: Lamp: positon: an object has no such key"}},
        {{{"Data/Tuning.asset", R"({"type": "Vessa.Tuning"})"}}, {"Data/Tuning.asset: there is no type Vessa.Tuning"}},
        {{{"Wood.mat", R"({"shader": "@builtin/Lit", "colours": {}})"}},
         {"Wood.mat: Vessa.Material has no stored member colours"}},
        {{{"Icon.sprite", R"({"texture": "@builtin/White", "pixelsPerUnit": "many"})"}},
         {"Icon.sprite: pixelsPerUnit: expected a number"}},
        {{{"Walk.anim", R"({"loop": "always"})"}}, {"Walk.anim: loop: expected a boolean"}},
        {{{"Door.controller", R"({"layers": [{"states": 3}]})"}},
         {"Door.controller: layers: [0]: states: expected an array"}},
        {{{"Icon.png", "not a picture"}}, {"Icon.png: Not a PNG or JPG picture"}},
        {{{"Ding.wav", "not a sound"}}, {"Ding.wav: Not a sound file"}},
        {{{"Sans.ttf", "not a font"}}, {"Sans.ttf: The file is not a scalable font"}},
        {{{"m.gltf", R"({"buffers": [{"uri": "../../../secret", "byteLength": 4}]})"}},
         {"m.gltf: ../../../secret lies outside"}},
        {{{"m.glb", "glTF"}}, {"m.glb: The model file is cut short"}},
        {{{"Water.shader", "\x01\n"}}, {"Water.shader: line 1 of the shader: the line holds nothing but control"}},
        {{{"Fog.shader", "// thick\nfoo bar"}}, {"Fog.shader: line 2 of the shader: unknown setting \"foo\""}},
        {{{"Lua/Good.lua", "\xEF\xBB\xBFreturn 1"}, {"Lua/Game/Bad.lua", "local x =\nif then"}},
         {"/Assets/AssetsPackage/Lua/Game/Bad.lua:2: unexpected symbol near 'if'"}},
        {{{"A.prefab", R"({"from": "@Gone.prefab"})"}}, {"A.prefab: there is no asset @Gone.prefab"}},
        {{{"Wood.mat", R"({"shader": "@Icon.png"})"}, {"Icon.png", icon}},
         {"Wood.mat: shader: @Icon.png holds no Vessa.Shader"}},
        {{{"A.mat", R"({"shader": "@Water.shader"})"}, {"Water.shader", "foo"}},
         {"A.mat: shader: ", "/Water.shader: line 1 of the shader: unknown setting"}},
        {{{"A.prefab", R"({"from": "@B.prefab"})"}, {"B.prefab", R"({"children": [{"from": "@A.prefab"}]})"}},
         {"A.prefab: ", "/B.prefab: ",
          "go round in a circle or too deep: Assets/AssetsPackage/A.prefab > "
          "Assets/AssetsPackage/B.prefab > Assets/AssetsPackage/A.prefab"}},
        {{{"Lua/A.lua", ""}, {"Lua/A.bytes", ""}}, {"Lua/A.bytes gives the same asset"}},
        // Legal here, but an update refuses the name of the bundle.
        {{{"Lua/mods/a\\b.lua", "return 1"}},
         {"/Lua/mods/a\\b.lua: an update would refuse its bundle lua/mods/a\\b_bytes.assetbundle, since it is no plain "
          "relative name; rename \"a\\b.lua\" without the \\"}},
        {{{"UI/  /Icon.txt", "x"}},
         {"/UI/  /Icon.txt: an update would refuse its bundle ui//icon_txt.assetbundle",
          "rename \"  \" to more than spaces"}},
    };
    for (const auto& entry : cases) {
        const std::string error = ErrorOf([&] { BuildContent(folder / "out", entry.first); });
        EXPECT_TRUE(HasInOrder(error, entry.second)) << error;
    }
    EXPECT_THAT(ErrorOf([&] { BuildContent(folder / "out", {}, {.resVersion = "1.2"}); }), HasSubstr("no version"));
    EXPECT_THAT(ServedNames("out"), Not(Contains("verInfo.txt")));
}

TEST_F(ContentBuilderTest, OneBuildNamesEveryAssetThatCannotBeBuiltUpToABound) {
    const std::string error = ErrorOf([&] {
        BuildContent(folder / "out", {{"A.png", "not a picture"},
                                      {"B.png", "nor this"},
                                      {"Fine.txt", "x"},
                                      {"M/C.mat", R"({"shader": "@Gone.shader"})"},
                                      {"M/D.mat", R"({"shader": "@A.png"})"}});
    });
    EXPECT_TRUE(HasInOrder(error, {"4 problems stop the build:\n", "/A.png: Not a PNG or JPG picture\n",
                                   "/B.png: Not a PNG or JPG picture\n", "/M/C.mat: there is no asset @Gone.shader\n",
                                   "/M/D.mat: shader: ", "/A.png: Not a PNG or JPG picture"}))
        << error;

    ContentFiles many;
    for (int i = 100; i < 153; ++i) many[Format("P{0}.prefab", i)] = "{";
    const std::vector<std::string> lines = SplitLines(ErrorOf([&] { BuildContent(folder / "out", many); }));
    ASSERT_THAT(lines, SizeIs(1 + Content::Refusals::kShown + 1));
    EXPECT_EQ(lines.front(), "53 problems stop the build:");
    EXPECT_THAT(lines[Content::Refusals::kShown], HasSubstr("/P149.prefab: malformed JSON"));
    EXPECT_EQ(lines.back(), "and 3 more");
    EXPECT_THAT(ServedNames("out"), Not(Contains("verInfo.txt")));
}

TEST_F(ContentBuilderTest, AnAssetIsMadeOnceHoweverManyNameItAndKeptOnlyWhileOneStillToBeCheckedNamesIt) {
    const WatchedPrefabs prefabs;
    // Checked each before those that it names: First, which makes Top, which makes Base; Second, which takes Base,
    // kept for it; Top and Base, made already; and Unnamed.
    BuildContent(folder / "out", {{"Base.prefab", R"({"children": [{"name": "Leaf"}]})"},
                                  {"First.prefab", R"({"from": "@Top.prefab"})"},
                                  {"Second.prefab", R"({"children": [{"from": "@Base.prefab"}]})"},
                                  {"Top.prefab", R"({"from": "@Base.prefab"})"},
                                  {"Unnamed.prefab", "{}"}});
    const std::map<std::string, int> once = {{"Base", 1}, {"First", 1}, {"Second", 1}, {"Top", 1}, {"Unnamed", 1}};
    EXPECT_EQ(prefabs.made, once);
    // Base, whose bundle's name sorts first, was not made first to wait for those that name it.
    EXPECT_THAT(prefabs.aliveAt.at("First"), IsEmpty());
    EXPECT_THAT(prefabs.aliveAt.at("Second"), ElementsAre("Base"));
    EXPECT_THAT(prefabs.aliveAt.at("Unnamed"), IsEmpty());
    EXPECT_THAT(prefabs.Alive(), IsEmpty());
}

TEST_F(ContentBuilderTest, AnAssetThatFailsLetsGoOfWhatItMadeSoThatTheCheckGoesOnInLittleMemory) {
    const WatchedPrefabs prefabs;
    // Bad makes Base, and then fails on its component; Later is checked after both.
    const std::string error = ErrorOf([&] {
        BuildContent(folder / "out",
                     {{"Base.prefab", R"({"children": [{"name": "Leaf"}]})"},
                      {"Bad.prefab", R"({"children": [{"from": "@Base.prefab"}], "components": [{"type": "Gone"}]})"},
                      {"Later.prefab", "{}"}});
    });
    EXPECT_THAT(error, HasSubstr("/Bad.prefab: Bad: there is no type Gone")) << error;
    EXPECT_EQ(prefabs.made.at("Base"), 1);
    EXPECT_THAT(prefabs.aliveAt.at("Later"), IsEmpty());
}

TEST_F(ContentBuilderTest, AnImportThatFailedIsNotTakenForACircleByTheNextCheck) {
    for (const std::string name : {"A.mat", "B.mat"}) {
        folder.Write("source/Assets/AssetsPackage/" + name, R"({"shader": "@Water.shader"})");
    }
    folder.Write("source/Assets/AssetsPackage/Water.shader", "foo");
    RegisterPackageTypes();
    Content::Refusals refusals;
    const Content::AssetSources sources(folder / "source", refusals);
    Content::ImportCheck imports(sources);
    for (const std::string name : {"A.mat", "B.mat"}) {
        const std::string error = ErrorOf([&] { imports.Check(sources.Read(std::string(kAssetRoot) + name)); });
        EXPECT_TRUE(HasInOrder(error, {name + ": shader: ", "/Water.shader: line 1 of the shader: unknown setting"}))
            << error;
    }
}

TEST_F(ContentBuilderTest, ALinkThatLoopsOrLeadsNowhereIsOneLineThatNamesIt) {
    const std::string assets = folder / "source/Assets/AssetsPackage";
    folder.Write("source/Assets/AssetsPackage/UI/a.txt", "a");
    folder.Write("source/Assets/AssetsPackage/Other/b.txt", "b");
    // Through a pair of links the loop may be met at either.
    const std::pair<std::string, std::string> links[] = {{"..", "UI/Self: the link leads back to "},
                                                         {"../Other", "/(Self|Back): the link leads back to "},
                                                         {"Self", "UI/Self: Too many levels of symbolic links"},
                                                         {"gone", "UI/Self: the link leads nowhere"}};
    for (const auto& [target, message] : links) {
        std::filesystem::create_directory_symlink(target, assets + "/UI/Self");
        std::filesystem::create_directory_symlink("../UI", assets + "/Other/Back");
        if (target != "../Other") std::filesystem::remove(assets + "/Other/Back");
        const std::string error = ErrorOf([&] { Content::Build(folder / "source", folder / "out"); });
        EXPECT_THAT(error, AllOf(testing::StartsWith(assets + "/"), testing::ContainsRegex(message),
                                 Not(testing::ContainsRegex("(Self|Back)/.*(Self|Back)/"))));
        std::filesystem::remove(assets + "/UI/Self");
        std::filesystem::remove(assets + "/Other/Back");
    }
}

TEST_F(ContentBuilderTest, AssetsThatShareAShortNameAreNamedWithTheOneThatTheNameReaches) {
    for (const std::string path : {"X/a.txt", "Y/a.txt", "Lua/P/m.lua", "Lua/Q/m.lua", "Z/b.txt"}) {
        folder.Write("source/Assets/AssetsPackage/" + path, "return 1");
    }
    const Content::BuildResult result = Content::Build(folder / "source", folder.Path());
    MountPackages();
    const auto manifest = Load<TesselManifest>("manifestAsset.qab", Config::manifestAsset);
    ASSERT_EQ(*manifest->ShortToAssetPath("a.txt"), "Assets/AssetsPackage/Y/a.txt");
    EXPECT_THAT(result.warnings, ElementsAre("the short name a.txt reaches only Assets/AssetsPackage/Y/a.txt; load "
                                             "Assets/AssetsPackage/X/a.txt by its path"));
}

}  // namespace

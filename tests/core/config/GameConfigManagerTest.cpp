/*
 * Checks how versions are parsed and compared, where the game's version numbers come from, and how
 * asset paths lead to bundles. The fixture installs itself as the resource access, so a test
 * chooses the configuration text through `gameCfg` and the source through `bundleMode`. Files that
 * the code reads or deletes lie in the test's folder. Failures are followed to the marker file or
 * to the log.
 */
#include "core/CoreTypes.h"
#include "core/bundles/Manifest.h"
#include "core/bundles/ResourceAccess.h"
#include "core/config/GameConfigManager.h"
#include "packagefs/TestContent.h"
#include "packagefs/paths/Config.h"

namespace {

using Tessel::GameConfigManager;

class GameConfigManagerTest : public EngineTest, public ResourceAccess {
protected:
    GameConfigManagerTest() {
        RegisterCoreTypes();
        Install(*this);
    }
    // The installed access refers to this object, so the previous one must be back before the
    // object goes.
    ~GameConfigManagerTest() override { Install(shipped_); }

    // Gives the same text whatever name is asked for.
    std::optional<Bytes> LoadLuaBytes(const std::string&) override { return ToBytes(gameCfg); }
    bool IsBundleMode() const override { return bundleMode; }

    std::string gameCfg = "[GameSetting]\nnoticeVer=7\nappVer=4.0.0\nresVer=4.0.1\n";
    bool bundleMode = true;

private:
    // Its initializer runs before the constructor's body, so it still sees the access that
    // `Install` then replaces.
    ResourceAccess& shipped_ = Current();
};

// A part that overflows a 32-bit integer fails like text does, whereas leading zeros and blanks
// are accepted. 2.0.0 ranks above 1.5.0 although its second part is smaller. Anything ranks above
// nil, but comparing with a string raises an error.
TEST_F(GameConfigManagerTest, VersionsParseStrictlyAndTheFirstDifferingPartDecides) {
    EXPECT_EQ(LuaError(R"(local Version = V.Tessel.Version
        for _, bad in ipairs{'', '1.2', '1.2.3.4', 'a.b.c', '1.2.99999999999'} do assert(not Version.TryParse(bad), bad) end
        local ok, padded = Version.TryParse('01. 2 .3')
        assert(ok and padded == Version(1, 2, 3) and padded:Equals(Version(1, 2, 3)) and tostring(padded) == '1.2.3')
        assert(Version(2, 0, 0):CompareTo(Version(1, 5, 0)) == 1 and Version(1, 5, 0):CompareTo(Version(2, 0, 0)) == -1)
        assert(padded:CompareTo(padded) == 0 and padded:CompareTo(nil) == 1 and not pcall(padded.CompareTo, padded, 'x')))"),
              "");
    EXPECT_THAT(LuaError("V.Tessel.Version.Parse('1.2.x')"), HasSubstr("Arg_VersionString"));
}

TEST_F(GameConfigManagerTest, VersionsComeFromThePackageAndAnotherAppVersionWipesLooseBundles) {
    MountContent(folder, {}, {.appVersion = "1.2.3", .resVersion = "1.2.9", .code = 5});
    const std::string loose = folder.Write("data/files/AssetBundles/loose", "x");
    GameConfigManager& manager = GameConfigManager::Instance();
    // In bundle mode the package's 1.2.3 and 1.2.9 win over the 4.0.0 and 4.0.1 in `gameCfg`,
    // which supplies only the notice version, 7. The loose bundle must survive this start.
    RunToEnd(manager.Init());
    EXPECT_EQ(Format("{0} {1} {2} {3}", manager.AppVersion, manager.ResVersion, manager.VerCode, manager.NoticeVersion),
              "1.2.3 1.2.9 5 7");
    EXPECT_TRUE(Files::Exists(loose));

    // Outside bundle mode the resource version is 4.0.1, which can only come from `gameCfg`, as
    // the file written here has none. That file names app version 4.1.0, unlike both earlier
    // sources, and this time the loose bundle is deleted.
    bundleMode = false;
    folder.Write("app/AssetsPackage/Config/gameCfg.txt", "[GameSetting]\nappVer=4.1.0\n");
    RunToEnd(manager.Init());
    EXPECT_EQ(manager.ResVersion.ToString(), "4.0.1");
    EXPECT_FALSE(Files::Exists(loose));
}

TEST_F(GameConfigManagerTest, AMissingVersionFileOrFileListWritesTheCleanMarker) {
    EXPECT_EQ(ErrorOf([] { GameConfigManager::Instance().GetResInfo(); }), "load resInfo error!!");
    EXPECT_EQ(Files::ReadText(Tessel::Config::cleanFile()), "load resInfo error!!");

    const auto empty = AssetBundle::LoadFromBytes(BundleWriter().Finish());
    EXPECT_FALSE(AssetBundles::Manifest().LoadFromBundle(empty));
    // The failed load also unloads the bundle, so the test's own handle turns false.
    EXPECT_FALSE(empty);
    EXPECT_THAT(Files::ReadText(Tessel::Config::cleanFile()), HasSubstr("manifest is null!!"));
}

// A path below the package root loses that prefix, and any path is lowercased, stripped of blanks
// and given `_` for the dot before its extension. In the map, '1,door,2' puts door into bundle 1,
// "doors", which needs bundle 2, "knobs". The last line has an empty id after its comma and raises
// an error, yet door and gate from the lines before it stay mapped.
TEST_F(GameConfigManagerTest, ScriptsMapAssetsToBundles) {
    EXPECT_EQ(LuaError(R"(local Utility = V.AssetBundles.AssetBundleUtility
        assert(Utility.AssetBundlePathToAssetBundleName('Assets/AssetsPackage/UI/Main Menu.bytes') == 'ui/mainmenu_bytes.assetbundle')
        assert(Utility.AssetBundlePathToAssetBundleName('Assets/Other/x.png') == 'assets/other/x_png.assetbundle')
        Utility._persistentRoot = '/elsewhere'
        assert(Utility.GetPersistentDataPath('a') == '/elsewhere/a' and Utility.GetPersistentDataPath() == '/elsewhere')

        local map = V.AssetBundles.AssetsPathMapping()
        assert(map.AssetbundleName == 'assetsmap_bytes.assetbundle')
        map:InitializeAssetBundleIdLookup('1,doors\r\n\nshort\n2,knobs,ignored\n')
        assert(not pcall(map.Initialize, map, '1,door,2\n1,gate\n2,knob,\n'))
        local known, bundle, asset, needs = map:MapAssetPath('door')
        assert(known and bundle == 'doors' and asset == 'door' and needs[1] == 'knobs')
        assert(#map:GetAllAssetNames('doors') == 2 and select(2, map:MapAssetPath('knob')) == nil))"),
              "");
    // The blank line and the surplus field are passed over silently; only the line without a comma
    // is logged.
    EXPECT_THAT(log.errors, ElementsAre("Asset path is not a package path!", HasSubstr("splitArr length < 2 : short")));
}

}  // namespace

#include "packagefs/TestContent.h"
#include "support/HostProcess.h"

namespace {

/// Content with nothing but a configuration and scripts, made by the real tool.
class PackagedScripts : public testing::Test {
protected:
    void SetUp() override {
        Source("Config/gameCfg.txt", "[GameSetting]\nchannel=Beta\n");
        Source("Lua/Common/Main.lua", "function Update() end function LateUpdate() end function FixedUpdate() end");
        Source("Lua/Lumo/HotfixMain.lua", "HotfixMain = {Start = function() end, Stop = function() end}");
        Source("Lua/Greeting.lua", "return 'packaged'");
        Source("Lua/GameMain.lua", R"(GameMain = {Start = function()
            Vintora.Vessa.Application.Quit()
            print('greeting: ' .. require('Greeting'))
            if Vintora.Vessa.SceneObject.Find('OwnScreen(Clone)') then print('on its own screen') end
        end})");
        Build();
    }

    void Build() {
        ChildProcess build({ProgramPath("vintora-content"), "build", folder / "source", folder / "out"});
        ASSERT_EQ(build.Wait(), 0) << build.Log();
    }

    void Source(const std::string& path, std::string_view text) {
        folder.Write("source/Assets/AssetsPackage/" + path, text);
    }

    std::string Launch() {
        const std::string answers = folder.Write(
            "answers.json",
            R"({"u2n_get_host_type": {"object": "GameObject", "method": "n2u_set_host_type", "arg": "4"}})");
        HostProcess host({"--app", folder / "out/app", "--data", folder / "data", "--answers", answers, "--headless",
                          "--size", "64x64"});
        EXPECT_EQ(host.Wait(), 0) << host.Log();
        return host.Log();
    }

    TempFolder folder;
};

TEST_F(PackagedScripts, TheyStartFromThePackageUnlessALooseOneLiesOverIt) {
    const std::string log = Launch();
    EXPECT_TRUE(
        HasInOrder(log, {"ResourceManager.Initialize()", "GameConfigManager.Instance.Init()", "TolvexApiInit.Init()",
                         "] InitGame: ", "channelName = Beta", "Init Localization Complete!!", "greeting: packaged"}))
        << log;
    EXPECT_THAT(log, Not(HasSubstr("not find")));

    folder.Write("data/files/LuaScripts/Greeting.lua", "return 'loose'");
    EXPECT_THAT(Launch(), HasSubstr("greeting: loose"));
}

TEST_F(PackagedScripts, AnUpdateScreenInTheContentReplacesTheBuiltInOneOnlyWhenItIsWhole) {
    Source("UI/UIUpdater.prefab", R"({"name": "OwnScreen", "from": "@builtin/UIUpdaterInternal"})");
    Build();
    EXPECT_THAT(Launch(), HasSubstr("on its own screen"));

    Source("UI/UIUpdater.prefab", R"({"name": "OwnScreen"})");
    Build();
    EXPECT_THAT(Launch(), AllOf(HasSubstr("ContentRoot/LoadingDesc"), HasSubstr("greeting: packaged"),
                                Not(HasSubstr("on its own screen"))));
}

TEST_F(PackagedScripts, ADamagedBundleMakesTheNextLaunchStartFromTheShippedPackage) {
    BundleWriter writer;
    writer.Add("Assets/AssetsPackage/Lua/Greeting.bytes", ToBytes("return 'updated'"));
    Bytes bundle = writer.Finish();
    bundle[bundle.size() - 2] ^= 1;
    const std::string damaged = folder.Write("data/files/AssetBundles/lua/greeting_bytes.assetbundle", AsText(bundle));

    EXPECT_THAT(Launch(), Not(HasSubstr("greeting: ")));
    EXPECT_THAT(Files::ReadText(folder / "data/files/clean"), HasSubstr("Greeting.bytes"));

    EXPECT_THAT(Launch(), AllOf(HasSubstr("CleanFile"), HasSubstr("greeting: packaged")));
    EXPECT_FALSE(Files::Exists(damaged) || Files::Exists(folder / "data/files/clean"));
}

}  // namespace

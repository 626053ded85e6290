#include <csignal>

#include "engine/base/Text.h"
#include "packagefs/TestContent.h"
#include "support/HostProcess.h"

namespace {

constexpr char kGameMain[] = R"(
function GetVoxaRtcApppId() return "app" end
GameMain = {Start = function()
    local canvas = Vintora.Vessa.SceneObject("Canvas")
    canvas:AddComponent(Vintora.Vessa.CanvasScaler)
    helper = canvas:AddComponent(Vintora.NotchHelper)
    Vintora.RtcSystem.Instance:JoinUseChannel("hall", tonumber(os.getenv("PLAYER")))
end})";

constexpr char kCommonMain[] = R"(
function LateUpdate() end
function FixedUpdate() end
function Update()
    if helper and helper.NotchHeight > 0 then print(string.format("notch: %.0f", helper.NotchHeight)) helper = nil end
end)";

TEST(OnlineServices, TwoHostsMeetThroughTheContentServersRelayAndOneHasANotch) {
    const TempFolder folder;
    BuildContent(folder.Path(),
                 {{"Lua/Common/Main.lua", kCommonMain},
                  {"Lua/Lumo/HotfixMain.lua", "HotfixMain = {Start = function() end, Stop = function() end}"},
                  {"Lua/GameMain.lua", kGameMain}});
    ChildProcess server({ProgramPath("vintora-content"), "serve", folder / "server"});
    ASSERT_TRUE(server.WaitForOutput("voiceRelay=") && server.WaitForOutput("\n")) << server.Log();
    const std::vector<std::string> printed = SplitLines(server.Output());

    const std::string answers =
        folder.Write("answers.json",
                     R"({"u2n_get_host_type": {"object": "GameObject", "method": "n2u_set_host_type", "arg": "4"}})");
    const auto launch = [&](const std::string& player, const std::string& notch) {
        return HostProcess(
            {"--app", folder / "app", "--data", folder / player, "--answers", answers, "--headless", "--size",
             "320x180", "--notch", notch, "--set", "objectStorage=" + printed.at(0), "--set", printed.at(1)},
            {"PLAYER=" + player});
    };
    HostProcess first = launch("1", "40x10");
    HostProcess second = launch("2", "0x0");
    EXPECT_TRUE(first.WaitForLog("notch: 40")) << first.Log();
    EXPECT_TRUE(second.WaitForLog("Voxa OnUserJoined uid: $1 ")) << second.Log();

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << first.Log();
    EXPECT_TRUE(second.WaitForLog("Voxa OnUserOffLine uid: $1, reason: $0")) << second.Log();
}

}  // namespace

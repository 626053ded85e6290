/*
 * Runs the real host program as a child process on a small content folder, feeds it recorded input
 * and judges it by its exit code, its log and the last picture it writes. The fixture builds the
 * content once per test, and each run gets its command line from one helper. The script quits only
 * after the replayed touches and key have arrived, so a red ball in the picture proves that input,
 * script and rendering worked together.
 */
#include "engine/platform/Files.h"
#include "packagefs/TestContent.h"
#include "support/HostProcess.h"
#include "support/Pixels.h"

namespace {

/// The scripts show a ball, which turns red when the right half of the screen is touched while the space bar is held,
/// and then quit.
constexpr std::string_view kScripts = R"(
    local Vessa = Vintora.Vessa
    local ball, touchedAt
    GameMain = {Start = function()
        local camera = Vessa.SceneObject('Camera'):AddComponent(Vessa.Camera)
        camera.depth, camera.clearFlags, camera.backgroundColor = 99, 2, Vessa.Color(0, 0, 1, 1)
        camera.transform.position = Vessa.Vector3(0, 0, -2)
        camera.sceneObject.tag = 'MainCamera'
        ball = Vessa.MeshRenderer.CreatePrimitive(Vessa.PrimitiveType.Sphere):GetComponent(Vessa.Renderer)
        ball.material.shader = Vessa.Shader.Find('Unlit')
        for _, canvas in pairs(Vessa.Scenes.FindComponents(Vessa.Canvas)) do canvas.enabled = false end
    end}
    function Update()
        local touch = Vessa.Input.touchCount == 2 and Vessa.Input.GetTouch(1).position.x > Vessa.Screen.width / 2
        if ball and touch and Vessa.Input.GetKey(Vessa.KeyCode.Space) then
            ball.material.color = Vessa.Color(1, 0, 0, 1)
            Vessa.Application.Quit()
        end
    end
    function LateUpdate() end
    function FixedUpdate() end)";

class HostPicture : public testing::Test {
protected:
    HostPicture() {
        BuildContent(folder.Path(),
                     {{"Lua/Common/Main.lua", std::string(kScripts)},
                      {"Lua/Lumo/HotfixMain.lua", "HotfixMain = {Start = function() end, Stop = function() end}"},
                      {"Lua/GameMain.lua", "-- Common.Main has it all."}});
    }

    // Puts the program and its options between the two lists: `before` holds a wrapper such as
    // xvfb-run or env, which must precede the program it starts, and `after` holds further options
    // for the host itself.
    std::vector<std::string> Command(std::vector<std::string> before, const std::vector<std::string>& after = {}) {
        const std::string answers = folder.Write(
            "answers.json",
            R"({"u2n_get_host_type": {"object": "GameObject", "method": "n2u_set_host_type", "arg": "4"}})");
        // At a width of 160 the script's limit is 80, so the press at x = 150 counts as the right
        // half. It must be the second touch, because the script reads GetTouch(1) and wants
        // exactly two; neither the first press nor the key is ever released.
        const std::string input = folder.Write("input.jsonl", R"({"time": 0, "press": [10, 10]}
                                                                 {"time": 0, "keyDown": "Space"}
                                                                 {"time": 0.1, "press": [150, 10], "finger": 1})");
        before.insert(before.end(), {ProgramPath("vintora"), "--app", folder / "app", "--data", folder / "data",
                                     "--answers", answers, "--size", "160x90", "--step", "0.02", "--frames", "2000",
                                     "--input", input, "--screenshot", folder / "shots/last.png"});
        before.insert(before.end(), after.begin(), after.end());
        return before;
    }

    Picture Screenshot(const std::vector<std::string>& command) {
        ChildProcess host(command);
        EXPECT_EQ(host.Wait(), 0) << host.Log();
        Picture picture = Picture::Decode(Files::Read(folder / "shots/last.png"));
        // Without this a second run that wrote no picture would be compared with the one left by
        // the first.
        Files::Remove(folder / "shots");
        return picture;
    }

    TempFolder folder;
};

TEST_F(HostPicture, AWindowAndAHeadlessRunGiveTheSamePictureOfTheReplayedTouches) {
    const Picture headless = Screenshot(Command({}, {"--headless"}));
    EXPECT_EQ(headless.width, 160);
    EXPECT_THAT(PixelAt(headless, 0.5f, 0.5f), IsColor(Color::red));
    EXPECT_THAT(PixelAt(headless, 0.05f, 0.5f), IsColor(Color::blue));
    // The whole picture must match byte for byte, not just the two sampled points. xvfb-run
    // supplies a virtual display, so the windowed path runs on machines without a screen.
    EXPECT_TRUE(Screenshot(Command({"xvfb-run", "--auto-servernum"})).pixels == headless.pixels);
}

// With both display variables unset x11 cannot connect, and SDL would move on to its offscreen
// driver, where the host would run with nothing to see. Exit code 1 and the hint show that this
// fallback is refused.
TEST_F(HostPicture, WithoutADisplayTheHostSaysSoInsteadOfRunningUnseen) {
    ChildProcess host(Command({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11,offscreen"}));
    EXPECT_EQ(host.Wait(), 1);
    EXPECT_THAT(host.Log(), AllOf(HasSubstr("there is no display"), HasSubstr("use --headless")));
}

}  // namespace

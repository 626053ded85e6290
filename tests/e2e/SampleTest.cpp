#include <sstream>

#include "engine/base/Text.h"
#include "engine/data/Json.h"
#include "engine/platform/Files.h"
#include "support/HostProcess.h"
#include "support/Pixels.h"
#include "support/TestServer.h"

namespace {

/// Goes in as the hotfix. It logs the avatar's state in every frame and each call of the functions given to `Watch`,
/// and runs the test's `Begin()` at time 0, when the venue is ready.
constexpr std::string_view kProbe = R"(
    local Vessa, Frame, Scene = Vintora.Vessa, require "Common.Frame", require "Common.Scene"
    local Player, time = require "Venue.Player", 0
    require "GameMain"

    local function Place(x, z) Player.MoveTo(Vessa.Vector3(x, 0.03, z)) end
    local function Watch(name)
        local original = _G[name]
        _G[name] = function(...)
            local arguments = {...}
            for i, argument in ipairs(arguments) do arguments[i] = tostring(argument) end
            print(("call %s(%s) in second %d"):format(name, table.concat(arguments, ","), math.floor(time)))
            return original(...)
        end
    end
    local function Report(deltaTime)
        local avatar = GetSelfPlayerTrans()
        time = time + deltaTime
        print(("state %f %f %f %d %f %f"):format(
            time, avatar.transform.position.x, avatar.transform.position.z,
            avatar:GetComponent(Vessa.Animator):GetInteger("idle2run"), Vessa.Camera.main.transform.eulerAngles.y,
            Scene.Find("Door", "Right").transform.localPosition.x))
    end

    HotfixMain = {Stop = function() end}
    function HotfixMain.Start()
        local showOwner = OnTriggerRefreshUserInfo
        function OnTriggerRefreshUserInfo()
            showOwner()
            Scene.Find("Robot"):SetActive(false)  -- It strolls at random, and might be in the way.
            Frame.Each(Report)
            Begin()
        end
    end
)";

// Places on the screen of 320 by 180.
constexpr Vector2 kStick{35, 35}, kActionButton{278, 35}, kShareButton{289, 167}, kSettingsButton{307, 167};
/// It is on the button whether or not "Cancel" stands beside it.
constexpr Vector2 kConfirmButton{172, 67};

constexpr double kStep = 0.02;
/// Seconds for a run that its probe ends. They pass at the real pace while something is downloaded.
constexpr double kPatience = 60;

/// The real sample, in the real process, with its files on a real server.
class Sample : public testing::Test {
protected:
    struct State {
        double time = 0;
        Vector3 position;
        int gait = 0;
        float cameraHeading = 0;
        float doorLeaf = 0;
    };

    Sample() { server.ServeFolder(Built("server")); }

    static std::string Built(const std::string& path) { return ProgramPath("../sample/" + path); }

    void Probe(std::string_view script) {
        folder.Write("data/files/LuaScripts/Lumo/HotfixMain.lua", std::string(kProbe).append(script));
    }

    void Drag(double start, double end, Vector2 from, Vector2 to) {
        const auto add = [&](double time, const char* action, Json where) {
            touches_ += Json::Object({{"time", time}, {action, std::move(where)}}).Dump() + '\n';
        };
        add(start, "press", Json::Array({from.x, from.y}));
        if (to != from) add(start + 2 * kStep, "move", Json::Array({to.x, to.y}));
        add(end, "release", true);
    }
    void Tap(double time, Vector2 place) { Drag(time, time + 3 * kStep, place, place); }
    void PushStickUp(double start, double end) { Drag(start, end, kStick, kStick + Vector2{0, 30}); }

    /// For that many seconds in the venue. No run may log an error.
    void Run(double seconds, std::vector<std::string> arguments = {}) {
        const std::string answers =
            ReplaceAll(Files::ReadText(Built("host/answers.json")), "{objectStorage}", server.Url());
        arguments.insert(
            arguments.end(),
            {"--app", Built("app"), "--data", folder / "data", "--set", "objectStorage=" + server.Url(), "--answers",
             folder.Write("answers.json", answers), "--input", folder.Write("touches.jsonl", touches_), "--count-from",
             "u2n_vessaInitFinish", "--headless", "--size", "320x180", "--step", ToText(kStep), "--seed", "1"});
        arguments.insert(arguments.end(), {"--frames", ToText(std::lround(seconds / kStep))});
        HostProcess host(arguments, {"LANGUAGE=en", "LC_ALL=C"});
        const int status = host.Wait();
        requests = host.Output();
        ReadLog(host.Log());
        EXPECT_EQ(status, 0) << log;
        EXPECT_THAT(log, AllOf(Not(HasSubstr("[error]")), Not(HasSubstr("[warning]"))));
    }

    Picture RunForPicture(double seconds) {
        Run(seconds, {"--screenshot", folder / "screen.png"});
        return Picture::Decode(Files::Read(folder / "screen.png"));
    }

    const State& StateAt(double time) const { return At(states_, std::lround(time / kStep) - 1); }

    TempFolder folder;
    TestServer server;
    std::string requests, log;
    std::vector<std::string> calls;

private:
    void ReadLog(const std::string& text) {
        for (const std::string& line : SplitLines(text)) {
            if (line.starts_with("state ")) {
                State& state = states_.emplace_back();
                std::istringstream(line.substr(6)) >> state.time >> state.position.x >> state.position.z >>
                    state.gait >> state.cameraHeading >> state.doorLeaf;
            } else if (line.starts_with("call ")) {
                calls.push_back(line.substr(5));
            } else {
                log += line + '\n';
            }
        }
    }

    std::string touches_;
    std::vector<State> states_;
};

TEST_F(Sample, ItStartsThroughTheUpdateAndDrawsWithoutAnError) {
    RunForPicture(0.5);
    EXPECT_THAT(server.Paths(), AllOf(Contains("/webresource/Localization/EnglishDictionaryConfig.xml"),
                                      Contains(testing::StartsWith("/androidv20/AssetBundles/"))));
    EXPECT_TRUE(HasInOrder(log, {"GameMain.Start()", "u2n_vessaInitFinish", "ShowController treasureInfoData"})) << log;
}

TEST_F(Sample, TheAvatarWalksThenRunsThroughTheDoorAndStopsAtTheWall) {
    Probe("function Begin() Place(0, 0) end");
    PushStickUp(0.2, 6.5);
    Run(6.8);

    const auto pace = [&](double time) { return StateAt(time + 0.2).position.z - StateAt(time).position.z; };
    EXPECT_THAT((std::vector{StateAt(0.1).gait, StateAt(0.6).gait, StateAt(2.5).gait, StateAt(6.7).gait}),
                ElementsAre(0, 1, 2, 0));
    EXPECT_GT(pace(0.6), 0.5);
    EXPECT_GT(pace(2.5), 1.5 * pace(0.6));

    EXPECT_NEAR(StateAt(2).doorLeaf, 0.75, 0.01);
    EXPECT_NEAR(StateAt(3.5).doorLeaf, 2.2, 0.01);
    EXPECT_NEAR(StateAt(6.7).doorLeaf, 0.75, 0.01);

    constexpr float kBackWall = 24.45f, kAvatarRadius = 0.3f;  // With the owner's board on it.
    for (const double time : {6.0, 6.4}) EXPECT_NEAR(StateAt(time).position.z, kBackWall - kAvatarRadius, 0.05);
}

TEST_F(Sample, TheAvatarCrossesAZoneAndThenWalksWhereTheTurnedCameraLooks) {
    Probe("function Begin() Place(-3.2, -2) Watch('OnCommonTrigger') end");
    PushStickUp(0.2, 2.2);
    Drag(2.3, 2.6, {100, 120}, {300, 120});
    PushStickUp(3, 3.6);
    Run(3.6);

    EXPECT_THAT(calls, ElementsAre("OnCommonTrigger(13,1,7) in second 0", "OnCommonTrigger(13,2,7) in second 1"));
    const float heading = StateAt(3).cameraHeading;
    EXPECT_GT(std::abs(Math::DeltaAngle(0, heading)), 15);
    const Vector3 walked = StateAt(3.5).position - StateAt(3).position;
    EXPECT_GT(Dot(walked.Normalized(), Quaternion::Euler(0, heading, 0) * Vector3::forward), 0.999);
}

TEST_F(Sample, ATapOnTheGuideReachesTheScriptUnlessADialogIsInTheWay) {
    constexpr Vector2 kGuide{160, 77};
    Probe("function Begin() Place(3, -4) Watch('OnClickEntityShowUIIdentityView') end");
    Tap(0.5, kGuide);
    Tap(1.2, kGuide);
    Tap(1.7, kConfirmButton);
    Tap(2.2, kGuide);
    Run(2.5);
    EXPECT_THAT(calls, ElementsAre("OnClickEntityShowUIIdentityView(guide,-1) in second 0",
                                   "OnClickEntityShowUIIdentityView(guide,-1) in second 2"));
}

TEST_F(Sample, TheHostsPicturesAreShownAndTappedAndNotDownloadedTwice) {
    constexpr Vector2 kFirstPainting{160, 98};
    const Color32 green{0, 200, 0};
    Picture painting = Picture::Filled(1, 1, TextureFormat::RGB24, 0);
    painting.SetPixel(0, 0, green);
    server.Serve("/paintings/Daybreak.png", std::string(AsText(painting.EncodePng())));
    Probe(R"(
        local function AllAreShown()
            local quads = {Scene.Find("PictureBoard", "Face"), Scene.Find("VideoBoard", "Face")}
            for stand = 1, 7 do table.insert(quads, Scene.Find("showPosition" .. stand, "drawObj/draw")) end
            for _, quad in ipairs(quads) do
                if not quad:GetComponent(Vessa.MeshRenderer).sharedMaterial.mainTexture then return false end
            end
            return true
        end
        function Begin()
            Place(-3.9, 7.5)
            Frame.Each(function() if time > 1 and AllAreShown() then Vessa.Application.Quit() end end)
        end)");
    Tap(0.3, kFirstPainting);

    for (const int downloads : {9, 0}) {
        server.ForgetRequests();
        EXPECT_THAT(RunForPicture(kPatience).Pixel(kFirstPainting.x, kFirstPainting.y), IsColor(green.ToColor(), 15));
        EXPECT_THAT(requests, HasSubstr(R"("u2n_replaceTreasureInfo","arg":)"
                                        R"("{\"index\":1,\"id\":\"daybreak\",\"treasureId\":\"treasure-1\"}")"));
        EXPECT_THAT(server.Paths(), Contains(testing::ContainsRegex("^/(paintings|boards)/")).Times(downloads));
    }
}

TEST_F(Sample, APenaltyIsPlacedAimedAndScoredByTaps) {
    constexpr Vector2 kBubble{160, 100}, kRightTarget{194, 112};
    Probe(R"(function Begin()
        Place(-18, -3)
        Vessa.Camera.main:GetComponent(Vintora.CameraController_Third):ResetCameraPosAndRotation(-90, true, 0.36)
        Watch("SetWorldCupSelectTeam")
    end)");
    Tap(0.3, kBubble);
    Tap(0.8, kConfirmButton);
    Tap(1.3, kRightTarget);
    Tap(1.8, kConfirmButton);
    Run(4.5);
    EXPECT_THAT(calls, ElementsAre("SetWorldCupSelectTeam(100005,2) in second 2"));
}

TEST_F(Sample, TheSettingsSwitchTheLanguageThroughTheGuidesHoleAndItIsRemembered) {
    constexpr Vector2 kJapanese{213, 116};
    Probe(R"(function Begin()
        Frame.Each(function()
            local label = Scene.Find("UIRoot", "Canvas/Settings/Card/Done"):GetComponentInChildren(Vintora.LocalizationText)
            if label and label.text == "完了" then print("translated") Vessa.Application.Quit() end
        end)
    end)");
    Tap(0.2, kSettingsButton);
    Tap(1.3, kJapanese);
    Run(kPatience);
    EXPECT_THAT(log, HasSubstr("translated"));

    server.ForgetRequests();
    Run(0.1);
    EXPECT_THAT(server.Paths(), AllOf(Contains(HasSubstr("Japanese")), Not(Contains(HasSubstr("English")))));
}

TEST_F(Sample, TheOtherCornersAnswerAVisitor) {
    Probe(R"(function Begin()
        for _, name in ipairs {"OnTriggerTrampolineJumpCallback", "DoSceneTransfer", "ActivityShareSuccess"} do Watch(name) end
        local pig = Scene.Find("Pig")
        pig:GetComponent(Vintora.NavmentEntity).speed = 0
        Place(pig.transform.position.x + 1, pig.transform.position.z)
        Frame.After(1, function() print(Scene.Find("Hud", "Toast/Label"):GetComponent(Vessa.Text).text) Place(7.5, -7) end)
        Frame.After(2.5, function() Place(-7, -7) end)
        Frame.After(3.5, function() Place(63, 2) end)
    end)");
    Tap(0.5, kActionButton);
    Tap(4, kShareButton);
    Run(4.6);
    EXPECT_THAT(log, HasSubstr("Pigs caught: 1"));
    EXPECT_THAT(calls, AllOf(Contains(HasSubstr("JumpCallback(1)")), Contains(HasSubstr("DoSceneTransfer(6,")),
                             Contains(HasSubstr("ActivityShareSuccess(1)"))));
}

}  // namespace

/*
 * Checks how a tuning table is matched to a device and passed to listeners, and how a canvas keeps
 * clear of a screen notch. Tuning loads one table and varies the graphics device name, memory size
 * and setting level, with ApplySetting turning them into the values that Get returns. Notch spawns
 * a canvas from JSON, runs a few frames and measures the panel and its bars. Both rest on static
 * state such as the display size, which must be set before the code that reads it runs.
 */
#include "bridge/notch/NotchAdapters.h"
#include "bridge/notch/NotchHelper.h"
#include "bridge/online/OnlineTest.h"
#include "bridge/tuning/Devices.h"
#include "bridge/tuning/TolvexApi.h"
#include "engine/ui/canvas/RectTransform.h"
#include "packagefs/TestContent.h"
#include "streaming/resources/ResourceManager.h"

namespace {

using EngineAdapater::Devices;
using EngineAdapater::TolvexApi;

// Picked differs from section to section, so a single number tells which one was used. Lookups
// must also cope with the gaps: a_b has no section, [hollow] and memory entry 3 are empty, Broken
// holds no number, and c++( would be a malformed regular expression.
constexpr char kTable[] = R"(
[Default]
SettingLevel=1
Shadow=1
FPS= 30
Picked=0
Broken=3x
[Memory]
2=Small
3=
6=Large
[Small]
Ram=2
[Large]
Ram=6
[DeviceModel]
first=a_b,hollow
second=phone_pro,special
[hollow]
[special]
Picked=1
[phone_pro]
Picked=2
[GPUType]
0=Mali
1=Xgpu
2=c++(
[MaliG76]
Picked=3
GPULevel=2
Shadow=7
[MaliG7X]
Picked=4
[MaliTXXX]
Picked=5
[Mali]
Picked=6
[Xgpu6XX]
Picked=7
[c++(12]
Picked=8
[GPUModel]
any=old_chip
[old_chip]
Picked=9
[GPU01]
Shadow=2
[GPU21]
Shadow=3
FPS=60
)";

class Tuning : public OnlineTest {
protected:
    Tuning() {
        Screen::SetDisplaySize(1440, 3040);
        Device::Facts().systemMemoryMb = 3700;
        TolvexApi::Init(AsBytes(kTable));
        Devices::SetGraphicsDeviceName("unknown");
        Lua("api = V.EngineAdapater.TolvexApi");
    }

    // The name must be set before ApplySetting, which does the matching. The state is static, so
    // what one call finds can carry over to the next.
    static int On(const char* device, const char* key) {
        Devices::SetGraphicsDeviceName(device);
        TolvexApi::ApplySetting();
        return TolvexApi::Get(key);
    }
};

TEST_F(Tuning, EachDeviceNamePicksItsSection) {
    // The order of the rows matters: the last "old chip" gives 9 where the first gave -1, because
    // a GPU type has been found in between. Words must appear in the order of the entry, with
    // others allowed between them, so "Phone X Pro" fits phone_pro and "pro phone" does not. An
    // exact model goes before its family: G76 takes [MaliG76], G72 takes [MaliG7X], and G52, which
    // has neither, falls back to [Mali].
    const std::pair<const char*, int> cases[] = {
        {"old chip", -1},  // No GPU type has been found yet, so the models are not consulted.
        {"Phone X Pro special", 1},
        {"a b hollow phone pro", 2},
        {"pro phone", -1},
        {"Mali-G76 MC4", 3},
        {"Mali-G72", 4},
        {"ARM Mali-T880", 5},
        {"Mali-G52", 6},
        {"Xgpu (TM) 640", 7},
        {"c++( 12", 8},
        {"xgpu old chip", 9},
        {"old chip", 9},
    };
    for (const auto& [device, section] : cases) EXPECT_EQ(On(device, "Picked"), section) << device;
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Tuning, TheDeviceWinsOverTheLevelAndThatOverTheDefaults) {
    // SettingLevel=1 without a GPULevel leads to [GPU01], hence 2. Mali-G76 brings GPULevel=2, so
    // [GPU21] supplies FPS 60, while its Shadow=3 loses to the 7 of [MaliG76]. Level 3 has no
    // section of its own, which leaves the default of 1.
    EXPECT_EQ(On("unknown", "Shadow"), 2);
    EXPECT_EQ(TolvexApi::Get("FPS"), 30);
    EXPECT_EQ(TolvexApi::Get("Ram"), 2);
    EXPECT_EQ(TolvexApi::Get("Broken", 7), 7);
    EXPECT_EQ(On("Mali-G76", "Shadow"), 7);
    EXPECT_EQ(TolvexApi::Get("FPS"), 60);
    Device::Facts().systemMemoryMb = 5800;
    TolvexApi::SetLevel(3);
    EXPECT_EQ(On("unknown", "Shadow"), 1);
    EXPECT_EQ(TolvexApi::Get("Ram"), 6);
}

TEST_F(Tuning, ListenersHearChangesOnceAndSurviveEachOthersErrors) {
    // The noting listener is set after a round under an empty one, so it hears just the later
    // change to FPS. Set alone does not alter what Get returns; ApplySetting does. The second of
    // the last two rounds has nothing new and reports its end alone.
    EXPECT_EQ(Lua(R"(
        local heard = {}
        local function note(...) heard[#heard + 1] = table.concat({...}, "=") end
        api.SetListener(function(key) assert(key ~= api.Shadow, "on purpose") end)
        api.ApplySetting()
        api.SetChangedListener(function() end)
        api.ApplySetting()
        api.SetChangedListener(note)
        api.RegisterListener(api.FPS, function(value) note("own", value) end)
        api.BindType(api.FPS, 4)
        api.onLua = note
        api.Set(api.GPU01, api.FPS, 45)
        assert(api.Get(api.FPS) == 30 and select(2, api.GetType(4)) == "FPS" and select(2, api.GetType("FPS")) == 4)
        api.ApplySetting()
        api.ApplySetting()
        return table.concat(heard, " "))")
                  .AsText(),
              "FPS=45 own=45 4=45 EventEnd=-1 EventEnd=-1");
    // One error for each of the four ApplySetting calls: the failing listener stays registered and
    // does not stop the others from being told.
    EXPECT_THAT(log.errors, AllOf(SizeIs(4), testing::Each(HasSubstr("on purpose"))));
}

TEST_F(Tuning, AFaultyTableIsLoggedAndNobodyIsTold) {
    Lua("api.SetListener(function() told = true end)");
    // The first table lacks SettingLevel and the second skips GPU type 1. Either one loads and can
    // be read, but ApplySetting tells no listener. The failed Init of a path that does not exist
    // leaves the loaded table in place, so FPS still reads 5.
    for (const char* table : {"[Default]\nFPS=5\n", "[Default]\nSettingLevel=1\nFPS=5\n[GPUType]\n0=a\n2=b\n"}) {
        log.errors.clear();
        SetGlobal("path", folder.Write("table.txt", table));
        Lua("assert(api.Init(path) and not api.Init(path .. 'x')) api.ApplySetting() assert(not told)");
        EXPECT_THAT(log.errors, SizeIs(1));
        EXPECT_EQ(TolvexApi::Get("FPS"), 5);
    }
    Lua(R"(api.Init("[Other]\n") assert(api.Get("FPS") == -1))");
}

TEST_F(Tuning, TheScreenKeepsItsShapeAndNeverGrowsBeyondItsStart) {
    // The height follows the width: 3040 * 720 / 1440 = 1520. Repeating the call must not shrink
    // the screen again, and leaving out the width restores the starting size.
    TolvexApi::SettingScreen(720);
    TolvexApi::SettingScreen(720);
    EXPECT_EQ(Screen::Size(), (Vector2{720, 1520}));
    TolvexApi::SettingScreen(5000);
    EXPECT_EQ(Screen::Size(), (Vector2{1440, 3040}));
    TolvexApi::SettingScreen(360);
    TolvexApi::SettingScreen();
    EXPECT_EQ(Screen::Width(), 1440);
}

TEST_F(Tuning, TheLaunchStepLoadsThePackagedTableAndReadiesTheKeyListeners) {
    MountContent(folder, {{"Config/TolvexConfig.txt", "[Default]\nSettingLevel=4\nFPS=24\n"}});
    Tessel::ResourceManager::Initialize();
    const auto init = New<SequenceRun>(TolvexApiInit::Init());
    init->Start();
    EXPECT_TRUE(init->IsDone());
    EXPECT_EQ(
        Lua("api.RegisterListener('FPS', function(value) fps = value end) api.ApplySetting() return fps").AsInteger(),
        24);
}

TEST_F(Tuning, DeviceInformationIsTakenUpToItsFirstFault) {
    // Level names are case-sensitive, and an unknown one counts as 3. Fields are stored one by
    // one, so the text given for deviceRam stops the call after deviceName has changed and before
    // manufacturer is reached.
    EXPECT_EQ(LuaError(R"(
        local info = V.EngineAdapater.Devices.Info
        local data = {deviceCode = "c", deviceType = "t", deviceName = "n", deviceRam = 8, manufacturer = "m",
                      socModel = "sm", socName = "sn", socGpu = "sg", esVersion = "3.2"}
        for name, level in pairs{HIGH = 4, WORST = 1, high = 3, [""] = 3} do
            data.socLevel = name
            info:ParseDeviceInfo(data)
            assert(info.SocLevel == level and info.ESVersion == "3.2")
        end
        data.deviceName, data.deviceRam, data.manufacturer = "new", "8", "new"
        assert(not pcall(info.ParseDeviceInfo, info, data))
        assert(info.DeviceName == "new" and info.Manufacturer == "m"))"),
              "");
}

class Notch : public OnlineTest {
protected:
    struct Plugin : NotchPlugin {
        explicit Plugin(int size) : size(size) {}
        int getNotchSize() override { return size >= 0 ? size : throw Error("no such method"); }
        int size;
    };

    /// Gives the panel, three frames on.
    Ref<RectTransform> Show(int width, int height) {
        Screen::SetDisplaySize(width, height);
        DestroyImmediate(canvas);
        canvas = Spawn(R"({"name": "Canvas", "components": [{"type": "Vessa.Canvas"},
                {"type": "Vessa.CanvasScaler", "referenceResolution": [1334, 750]}, {"type": "NotchHelper"}],
            "children": [{"name": "Panel", "children": [{"name": "Content"}], "components": [
                {"type": "Vessa.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                {"type": "NotchAdapter"}, {"type": "MaskAdapter"}]}]})");
        RunFrames(3);
        return canvas->GetTransform().Find("Panel")->GetComponent<RectTransform>();
    }

    Ref<SceneObject> canvas;
};

TEST_F(Notch, PaddingFollowsThePluginOrElseTheScreensShape) {
    // At 2340x1080 the canvas is 2340 * 750 / 1080 = 1625 units wide. A reported 80100 counts as
    // 100 pixels, or about 69.4 units. A size of -1 makes the plugin throw, so the screen's shape
    // decides.
    const std::tuple<int, int, float> cases[] = {{2340, -1, 37.5f}, {1920, -1, 0}, {2340, 80100, 100 * 750 / 1080.0f}};
    for (const auto& [width, reported, padding] : cases) {
        NotchPlugin::installed = std::make_unique<Plugin>(reported);
        const Ref<RectTransform> panel = Show(width, 1080);
        EXPECT_THAT(panel->OffsetMin(), IsNear(Vector2{padding, 0}, 0.05f));
        EXPECT_THAT(panel->OffsetMax(), IsNear(Vector2{-padding, 0}, 0.05f));
        EXPECT_EQ(panel->ChildCount(), padding > 0 ? 3 : 1);
    }
    EXPECT_THAT(NotchHelper::CanvasSize, IsNear(Vector2{1625, 750}, 0.01f));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Notch, BarsLieOutsideThePanelBehindItsContentAndAreReused) {
    const Ref<RectTransform> panel = Show(2340, 1080);
    // Show has already made the bars, so a second request must resize them and leave the child
    // count at 3. Content stays the last child and is therefore drawn over them.
    panel->GetComponent<MaskAdapter>()->CreateNotchMask(60);
    ASSERT_EQ(panel->ChildCount(), 3);
    EXPECT_EQ(panel->GetChild(2).Name(), "Content");
    const Rect left = panel->Find("left")->GetComponent<RectTransform>()->BoundsIn(*panel);
    const Rect right = panel->Find("right")->GetComponent<RectTransform>()->BoundsIn(*panel);
    const float edge = panel->Size().x / 2;
    EXPECT_THAT((Vector2{left.x, left.width}), IsNear(Vector2{-edge - 160, 160}, 0.01f));
    EXPECT_THAT((Vector2{right.x, right.width}), IsNear(Vector2{edge, 160}, 0.01f));
}

TEST_F(Notch, TheHostsOrientationMessageReachesTheScripts) {
    Show(1920, 1080);
    Lua("turns = '' V.NotchHelper.OnOrientationChangeEvent:Add(function(to) turns = turns .. to end)");
    // The event carries other numbers than the message: 1 and 2 both arrive as 3, and 3 arrives as
    // 4.
    for (const char* text : {"1", "3", "2"}) SceneObject::SendMessageTo("Canvas", "DidReceiveOrientationChange", text);
    EXPECT_EQ(Lua("return turns").AsText(), "343");
}

}  // namespace

/*
 * Drives the UI controls as a player or a script would and compares what they report with short
 * strings of letters. A test puts a control on the object It, which covers 50 to 150 both ways,
 * adds handlers that append a letter to one Lua string, then taps, holds or drags while frames
 * run. Heard() returns that string and empties it, so an expectation covers just what came since
 * the last call. A control keeps its state until the next ShowControl or ShowOne replaces it, so
 * the order of steps matters.
 */
#include "streaming/TestAssets.h"
#include "support/MixMeter.h"
#include "ui/ScreenTest.h"
#include "ui/controls/ButtonEx.h"
#include "ui/controls/Toggles.h"
#include "ui/pointer/UGUIDrag.h"
#include "ui/texts/InputLimit.h"

namespace {

class ControlsTest : public ScreenTest {
protected:
    // The text is spliced into a JSON list, so `component` may hold several objects with commas
    // between. Tests that bring a pointer target of their own call ShowOne instead.
    void ShowControl(const std::string& component, const std::string& children = "") {
        ShowOne(R"({"type": "EmptyRaycast"}, )" + component, children);
    }
    static void Hold(float seconds) {
        PressAt(kMiddle);
        RunSeconds(seconds);
        Release();
    }
};

TEST_F(ControlsTest, AButtonSpacesItsClicksAndReportsAHoldOnlyWhenAsked) {
    ShowControl(R"({"type": "ButtonEx"})");
    Lua("button = get('It', V.ButtonEx) button.onClick:Add(note 'c') button.onPress:Add(note 'p')");
    TapAt(kMiddle);
    TapAt(kMiddle);
    // The second tap falls within the button's waiting time and is dropped, so two taps give one
    // "c".
    EXPECT_EQ(Heard(), "c");
    Hold(1.5f);
    // While canPress is off, even a long hold is an ordinary click, given at its release.
    EXPECT_EQ(Heard(), "c");
    Lua("button.canPress = true");
    Hold(0.9f);
    EXPECT_EQ(Heard(), "c");
    Hold(2.5f);
    // With canPress on, a hold of 0.9 seconds is still a click alone; one of 2.5 seconds reports
    // the press once and then clicks as well.
    EXPECT_EQ(Heard(), "pc");

    // ClickWaitTime must be 0 here, or the submit right after the click would be dropped. The two
    // letters come from the left click and the first submit; the right button and the submit while
    // not interactable add nothing.
    Lua(R"(button.ClickWaitTime, button.IsPlaySound = 0, false
           local event = Vessa.PointerEvent()
           button:OnPointerDown(event) button:OnPointerUp(event) button:OnPointerClick(event) button:OnSubmit(event)
           event.button = Vessa.PointerButton.Right button:OnPointerClick(event)
           button.interactable = false button:OnSubmit())");
    EXPECT_EQ(Heard(), "cc");
}

TEST_F(ControlsTest, ButtonsAndTogglesAreHeardUnlessSilenced) {
    constexpr float kClick = 800;
    MixMeter mix;
    ProvideAssets(folder, {{"Sounds/click.wav", SoundFile(Tone(kClick, 0.3f))}});
    AddSoundController();
    for (const char* control : {R"({"type": "ButtonEx"})", R"({"type": "ToggleEx"})"}) {
        ShowControl(control);
        TapAt(kMiddle);
        EXPECT_TRUE(mix.RunUntilHeard(kClick)) << control;
        // Lets the sound of this control fade, so that the next one is not credited with it.
        RunSeconds(0.5f);
    }
    ShowControl(R"({"type": "ButtonEx", "IsPlaySound": false})");
    TapAt(kMiddle);
    EXPECT_LT(mix.Level(kClick), kSilence);
}

TEST_F(ControlsTest, ALongPressRepeatsOnTimeAndEndsOnce) {
    ShowControl(R"({"type": "LongPressButton"})");
    auto& button = It<LongPressButton>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Lua("get('It', V.LongPressButton).EndCallback = note 'e'");
    PressAt(kMiddle);
    RunSeconds(0.25f);
    EXPECT_EQ(clicks, 1);
    RunSeconds(0.4f);
    // One click has come by 0.25 seconds and four more come in the next 0.4, so the button repeats
    // about every 0.1 seconds while held.
    EXPECT_EQ(clicks, 5);
    Release();
    RunSeconds(1);
    // The release and the whole second after it add a single click, which shows that the repeating
    // has stopped.
    EXPECT_EQ(clicks, 6);
    EXPECT_EQ(Heard(), "e");

    PressAt(kMiddle);
    // The point (5, 5) lies outside the button. Leaving it ends the repeating although the pointer
    // stays down: a second there and the release bring one click and one end callback between
    // them.
    MoveTo({5, 5});
    RunSeconds(1);
    Release();
    EXPECT_EQ(clicks, 7);
    EXPECT_EQ(Heard(), "e");
    PressAt(kMiddle);
    button.SetEnabled(false);
    RunSeconds(1);
    EXPECT_EQ(clicks, 8);
}

TEST_F(ControlsTest, APressAnimationGoesAllTheWayAndAlwaysComesBack) {
    for (const std::string type : {"ButtonClickScale", "ButtonScale"}) {
        ShowControl(R"({"type": "GameMain.)" + type + R"(", "pressed": [0.5, 0.5, 1], "duration": 0})");
        Hold(0);
        RunFrames(5);
        // The press was released at once, yet the object still shrinks to the pressed scale before
        // it grows back, so that a quick tap can be seen.
        EXPECT_LT(It().LocalScale().x, 0.6f) << type;
        RunSeconds(0.2f);
        EXPECT_THAT(It().LocalScale(), IsAt(1, 1, 1)) << type;
        PressAt(kMiddle);
        RunSeconds(1);
        EXPECT_THAT(It().LocalScale(), IsAt(0.5f, 0.5f, 1)) << type;
        // Switching the object off in the middle of a press must restore its scale at once, since
        // no frame will run its animation any more.
        It().Owner().SetActive(false);
        EXPECT_THAT(It().LocalScale(), IsAt(1, 1, 1)) << type;
        Release();
    }
    // The object is still the one from the last pass of the loop, a GameMain.ButtonScale, and was
    // left inactive there.
    It().Owner().SetActive(true);
    Lua(R"(scale = get('It', V.GameMain.ButtonScale)
           scale.duration, scale.curve, scale.pressed = 0, scale.curve, scale.tweenTarget.localScale
           scale:OnPointerDown(Vessa.PointerEvent()) scale:OnPointerUp(Vessa.PointerEvent()))");
    RunFrames(2);
    EXPECT_LT(It().LocalScale().x, 1);
    Lua("scale:TransOver()");
    RunFrames(1);
    EXPECT_THAT(It().LocalScale(), IsAt(1, 1, 1));
}

TEST_F(ControlsTest, PointerComponentsTellTheScriptsOfEachGesture) {
    ShowControl(R"({"type": "UIPointerClick"}, {"type": "UIPointerDownUp"}, {"type": "UIPointerDrag"})");
    Lua(R"(click, press, drag = get('It', V.UIPointerClick), get('It', V.UIPointerDownUp), get('It', V.UIPointerDrag)
           click.onClick:Add(note 'c') press.onPressDown:Add(note 'd') press.onPressUp:Add(note 'u')
           drag.onBeginDrag:Add(note '[') drag.onEndDrag:Add(note ']')
           drag.onDrag:Add(function(event) note(math.floor(event.delta.x * drag.dragSpeed))() end))");
    TapAt(kMiddle);
    PressAt(kMiddle);
    MoveTo({170, 100});
    Release();
    // The tap gives "duc". The second press gives "d", and its move of 70 starts a drag that
    // reports 140, since dragSpeed is 2 here. The release then gives "u" before "]", and no click,
    // because the press became a drag that ended outside the object.
    EXPECT_EQ(Heard(), "ducd[140u]");
    Lua(R"(local e = Vessa.PointerEvent()
           press:OnPointerDown(e) press:OnPointerUp(e) click:OnPointerClick(e) drag:OnBeginDrag(e) drag:OnDrag(e) drag:OnEndDrag(e))");
    EXPECT_EQ(Heard(), "duc[0]");
}

TEST_F(ControlsTest, DoubleClicksCountFromTheFirstPressEvenWhileTheGameStands) {
    ShowControl(R"({"type": "UIPointerDoubleClick"})");
    Lua("twice = get('It', V.UIPointerDoubleClick) twice.onClick:Add(note '2')");
    Time::SetScale(0);
    // Not counting frames that the taps themselves take, the taps come 0, 22, 23 and 30 frames
    // after the first. The third still counts, since time runs from the first press and not from
    // the last; the fourth is too late, though it follows the third by 7 frames. The first element
    // names the type that the braced ones take.
    for (const auto& [frames, heard] : {std::pair(0, ""), {22, "2"}, {1, "2"}, {7, ""}}) {
        RunFrames(frames);
        TapAt(kMiddle);
        EXPECT_EQ(Heard(), heard) << frames;
    }
    Lua("twice.Interval = 0 twice:OnPointerDown(Vessa.PointerEvent())");
    EXPECT_EQ(Heard(), "");
}

TEST_F(ControlsTest, APressIsEitherLongOrAClick) {
    ShowControl(R"({"type": "UIPointerLongPress"})");
    Lua("long = get('It', V.UIPointerLongPress) long.onLongPress:Add(note 'l') long.onClick:Add(note 'c')");
    Hold(0.3f);
    Hold(1.2f);
    // The short hold is a click. The long one gives its letter while held, and its release adds no
    // click.
    EXPECT_EQ(Heard(), "cl");
    PressAt(kMiddle);
    MoveTo({5, 5});
    // Leaving cancels the press for good: coming back with the pointer still down does not start
    // the count again.
    MoveTo(kMiddle);
    RunSeconds(2);
    EXPECT_EQ(Heard(), "");
    // `e` is a global because a local would be gone in the next chunk, which ends the same press.
    Lua("e = Vessa.PointerEvent() long.durationThreshold = 0 long:OnPointerDown(e)");
    RunFrames(1);
    // Once the long press has been reported, neither leaving nor the click that follows may add a
    // letter.
    Lua("long:OnPointerExit(e) long:OnPointerUp(e) long:OnPointerClick(e)");
    EXPECT_EQ(Heard(), "l");
    Lua("long:OnPointerDown(e) long.enabled = false long.enabled = true");
    RunFrames(2);
    EXPECT_EQ(Heard(), "") << "its release may have come while it was disabled";
}

TEST_F(ControlsTest, ToggleCompanionsFollowTheStateWithOrWithoutAnEvent) {
    ShowControl(
        R"({"type": "ToggleEx", "graphic": "#/Mark"}, {"type": "ToggleScaleAnim"},
        {"type": "ToggleExtension", "markTransform": "#/Mark", "normalTransform": "#/Plain", "toggleText": [null, "#/Mark"]},
        {"type": "ToggleSelectObject", "SelectObjectList": ["#/On"], "NormalObjectList": ["#/Off"]})",
        R"({"name": "Mark", "components": [{"type": "Vessa.Text"}]}, {"name": "Plain"}, {"name": "On"}, {"name": "Off"})");
    const auto shows = [&](const char* name) { return It<Transform>(name).Owner().IsActiveSelf(); };
    EXPECT_TRUE(shows("/Off") && !shows("/On"));
    // The mark keeps its full tint while the toggle is off; it is hidden by its position, as the
    // 100000 below shows.
    EXPECT_EQ(It<Text>("/Mark").Tint().a, 1);
    TapAt(kMiddle);
    RunSeconds(1.1f);
    EXPECT_TRUE(shows("/On") && !shows("/Off"));
    EXPECT_THAT(It().LocalScale(), IsAt(1.1f, 1.1f, 1.1f));
    EXPECT_THAT(It<Transform>("/Plain").LocalScale(), IsAt(0, 0, 0));
    EXPECT_THAT(It("/Mark").LocalPosition(), IsAt(0, 0, 0));

    // No event is sent here, so the companions have to notice the new state themselves, for which
    // they get a frame. The null in toggleText has to be passed over when the text is set.
    Lua("extension = get('It', V.ToggleExtension) extension:SetIsOnWithoutNotify(false) extension:SetText(42, {'a'})");
    RunFrames(1);
    EXPECT_EQ(It("/Mark").LocalPosition().x, 100000);
    EXPECT_EQ(It<Text>("/Mark").GetText(), "42");
    EXPECT_EQ(Lua("extension:SetText('7') extension:SetActive(false) return extension.blockGraphic and "
                  "extension.mToggle.isOn"),
              Value(false));
    EXPECT_EQ(It<Text>("/Mark").GetText(), "7");
    EXPECT_FALSE(shows(""));
}

TEST_F(ControlsTest, ADropdownAnnouncesItsListOnceEachWay) {
    ShowControl(R"({"type": "DropdownEx", "options": ["one"], "listTemplate": "#/Template"})",
                R"({"name": "Template", "active": false, "components": [{"type": "Vessa.RectTransform"}],
                    "children": [{"components": [{"type": "Vessa.Text"}, {"type": "Vessa.Toggle"}]}]})");
    Lua("get('It', V.DropdownEx).onDropdownListActiveChanged:Add(function(open) note(open and '+' or '-')() end)");
    TapAt(kMiddle);
    TapAt({5, 5});
    // The list was closed by the tap outside it, so switching the object off must not announce a
    // second closing.
    It().Owner().SetActive(false);
    EXPECT_EQ(Heard(), "+-");
}

TEST_F(ControlsTest, AFunctionButtonTakesTheHandlersWithIt) {
    // ClickWaitTime is 0 so that the second tap could be heard. Its silence then comes from the
    // removed component and not from the waiting time.
    ShowOne(R"({"type": "NoDrawingRayCast"}, {"type": "UIFunctionBtn"}, {"type": "ButtonEx", "ClickWaitTime": 0})");
    Lua("get('It', V.ButtonEx).onClick:Add(note 'c')");
    TapAt(kMiddle);
    DestroyImmediate(It<UIFunctionBtn>());
    TapAt(kMiddle);
    EXPECT_EQ(Heard(), "c");
}

TEST_F(ControlsTest, AnInputLimitCountsPlacesAndWarnsOfEmoji) {
    // Stands in for the game's own UIManager and notes the id of the tip instead of showing it.
    Lua(R"(UIManager = {GetInstance = function(self) return self end, ShowSystemTip = function(_, id) note(id)() end})");
    // The limit is 4 places, and a Chinese character takes two. In the second case "a中" makes 3,
    // "文" would make 5 and is left out, and "b" still fits as the fourth. In the third "中文" fills
    // the limit; the symbols after it take no place and stay, but "x" is dropped.
    const std::array<const char*, 3> cases[] = {
        {"abcdé", "abcd", ""}, {"a中文b", "a中b", ""}, {"中文😀✅\uE000\u0378x", "中文😀✅\uE000\u0378", "560033"}};
    for (const auto& [typed, kept, tip] : cases) {
        ShowOne(R"({"type": "Vessa.Text"}, {"type": "Vessa.InputField", "textComponent": "#"},
                   {"type": "InputLimit", "inputField": "#", "MaxLimit": 4})");
        TapAt(kMiddle);
        Input::TypeText(typed);
        RunFrames(2);
        TapAt({5, 5});
        EXPECT_EQ(It<InputField>().GetText(), kept);
        EXPECT_EQ(Heard(), tip);
    }
}

class DragTest : public ControlsTest {
protected:
    void ShowMap(const std::string& speed) {
        // Braces that belong to the JSON are doubled because Format reads single ones as its own;
        // {0} takes the zoom speed.
        ShowControl(Format(R"({{"type": "DragMoveScrollView", "maindrag": {{"rt": "#/Map", "dragSpeed": 10}},
            "mainScale": {{"rt": "#/Map", "dragSpeed": {0}, "minScale": 0.5}},
            "dragasset": {{"batchs": [{{"rt": "#/Pins", "dragSpeed": 5}}], "scalebatchs": [{{"rt": "#/Pins", "dragSpeed": 10, "minScale": -9}}]}}}})",
                           speed),
                    R"({"name": "Map", "components": [{"type": "Vessa.RectTransform", "sizeDelta": [180, 180]}]},
                       {"name": "Pins", "components": [{"type": "Vessa.RectTransform", "sizeDelta": [400, 400]}]})");
        Lua("view = get('It', V.DragMoveScrollView) ZUHelper = {OnHideScrollViewTalent = note 'h', "
            "OnShowScrollViewTalent = note 's'}");
    }
};

TEST_F(DragTest, AMapStopsAtItsEdgeAndItsCompanionsWithIt) {
    ShowMap("100");
    PressAt({60, 100});
    // The map is 180 wide in a view of 100, so it can go 40 either way. At speed 10 it keeps pace
    // with the pointer, and the pins at speed 5 go half as far. They end at 10, half of one step
    // of 20, because they do not follow the step that takes the map to its edge.
    for (const float x : {80, 100, 190}) MoveTo({x, 100});
    Release();
    EXPECT_THAT(It("/Map").LocalPosition(), IsAt(40, 0, 0));
    EXPECT_THAT(It("/Pins").LocalPosition(), IsAt(10, 0, 0));
    EXPECT_EQ(It("/Map").Size(), (Vector2{180, 180}));
    EXPECT_EQ(Lua(R"(assert(view.maindrag.isborder and #view.dragasset.batchs == 1 and view.mainScale.minScale == 0.5)
        local event = Vessa.PointerEvent()
        view.maindrag = V.DragRectInfo(20, view.maindrag.rt)
        view:OnBeginDrag(event) event.position = Vessa.Vector2(-5, 0) view:OnDrag(event) view:OnEndDrag(event)
        view.criticalvalue = Vessa.Vector3(3, 0, 0) view:OnActionScaleChange(Vessa.Vector3(2, 2, 2))
        return V.DragMoveScrollView.SetRtAnchorSafe(view.maindrag.rt, Vessa.Vector2(0, 0), Vessa.Vector2(1.2, 1)))"),
              Value(false));
    // Speed 20 doubles the pointer's move, so 5 to the left takes the map from 40 to 30. The
    // anchor of 1.2 is refused with false, and the anchors stay as they were.
    EXPECT_THAT(It("/Map").LocalPosition(), IsAt(30, 0, 0));
    EXPECT_EQ(It("/Map").AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(Heard(), "h");

    Lua(R"(local pins = view.dragasset.scalebatchs[1]
           pins.ScaleChangeCallback = function(scale) note(('%g'):format(scale.x))() end
           view.dragasset:updateZoomScale(10))");
    // The zoom is the change of distance divided by the speed: 10 / 10 added to a scale of 1 gives
    // 2.
    EXPECT_EQ(Heard(), "2");
    Lua("view.dragasset:ResetPos()");
    EXPECT_THAT(It("/Pins").LocalPosition(), IsAt(0, 0, 0));
    EXPECT_THAT(It("/Pins").LocalScale(), IsAt(1, 1, 1));
}

TEST_F(DragTest, APinchZoomsWithinItsLimitsAndTheLastFingerGoesOnWithoutAJump) {
    ShowMap("100");
    PressAt({55, 100});
    MoveTo({70, 100});
    PressAt({145, 100}, 1);
    // The other finger stays at 70, so the distance goes from 75 to 65, 55, 10 and 50. At speed
    // 100 the first step takes 0.1 off the scale. The third would reach 0.35, below the minimum of
    // 0.5, and is refused whole, not cut to the limit. Its distance is remembered all the same, so
    // the last step adds 40 / 100 to 0.8. The pins' own minimum of -9 is never reached, so it is
    // the map that holds them back.
    for (const auto& [x, scale, heard] :
         {std::tuple(135.0f, 0.9f, "h"), {125, 0.8f, ""}, {80, 0.8f, ""}, {120, 1.2f, "s"}}) {
        MoveTo({x, 100}, 1);
        EXPECT_NEAR(It("/Map").LocalScale().x, scale, 1e-4f) << x;
        EXPECT_NEAR(It("/Pins").LocalScale().x, scale * 10 - 9, 1e-3f) << x;
        EXPECT_EQ(Heard(), heard) << x;
    }
    MoveTo({90, 100});
    Release(1);
    // The first move after the pinch just sets a new starting point. The map then goes from 95 to
    // 98, which is the 3 expected below.
    MoveTo({95, 100});
    MoveTo({98, 100});
    Release();
    EXPECT_THAT(It("/Map").LocalPosition(), IsAt(3, 0, 0));
    EXPECT_EQ(It("/Map").AnchorMax(), (Vector2{0.5f, 0.5f}));

    // A speed of 0 cannot divide the change of distance, so the scale has to stay as it is.
    ShowMap("0");
    PressAt({70, 100});
    PressAt({120, 100}, 1);
    RunFrames(1);
    MoveTo({140, 100}, 1);
    EXPECT_THAT(It("/Map").LocalScale(), IsAt(1, 1, 1));
}

TEST_F(DragTest, ADraggedObjectKeepsItsSpeedLimitAndStaysInside) {
    ShowControl(R"({"type": "UGUIDrag", "DragMode": "Obj", "DragSpeed": 5})");
    PressAt(kMiddle);
    MoveTo({120, 100});
    MoveTo({130, 10});
    Release();
    // The object is 100 high on a canvas of 200, which leaves 50 below the middle, so a pull of 90
    // downwards stops at -50.
    EXPECT_THAT(It().LocalPosition(), IsAt(19, -50, 0));
    Lua("get('It', V.UGUIDrag):Init(V.DragMode.Map, 0)");
    // Init raises a speed of 0 to 0.1.
    EXPECT_EQ(std::pair(It<UGUIDrag>().DragMode, It<UGUIDrag>().DragSpeed), std::pair(DragMode::Map, 0.1f));
}

}  // namespace

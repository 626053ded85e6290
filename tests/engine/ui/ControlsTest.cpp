/*
 * Plays touches, keys, typed text and scrolling into controls spawned from JSON, and checks what
 * their callbacks report and where their parts end up. Input takes effect as frames run, and tints
 * and coasting need time as well, hence the calls to RunSeconds before some checks. The display is
 * 400 by 400 and a control without a size of its own is 100 by 100, so one in the middle spans 150
 * to 250; most coordinates below follow from that. An error logged along the way fails the test at
 * teardown.
 */
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Text.h"
#include "engine/window/Screen.h"
#include "support/UiSupport.h"

namespace {

constexpr std::string_view kButton =
    R"({"name": "Button", "components": [{"type": "Vessa.Image"}, {"type": "Vessa.Button"}],
    "children": [{"name": "Label", "components": [{"type": "Vessa.Text"}]}]})";
constexpr Vector2 kMiddle{200, 200};

class ControlsTest : public EngineTest {
protected:
    ControlsTest() { Screen::SetDisplaySize(400, 400); }
    void TearDown() override {
        EXPECT_THAT(log.errors, IsEmpty());
        EngineTest::TearDown();
    }

    // The key is down and up again before a frame runs, so a control has to react to the press
    // itself, not to a key that is still held.
    static void Strike(KeyCode key) {
        Input::PressKey(key);
        Input::ReleaseKey(key);
        RunFrames(2);
    }
    static void TypeIn(std::string text) {
        Input::TypeText(std::move(text));
        RunFrames(1);
    }

    int clicks = 0;
};

TEST_F(ControlsTest, OnlyAPressAndReleaseOnAUsableButtonClicks) {
    const Ref<Canvas> canvas = SpawnCanvas(kButton);
    auto& button = Below<Button>(*canvas, "Button");
    button.onClick.Add([&] { ++clicks; });

    PressAt(kMiddle);
    RunSeconds(0.2f);
    EXPECT_EQ(button.targetGraphic->Tint(), button.colors.pressed);
    Release();
    // The press has left the button selected, so Return clicks it a second time.
    Strike(KeyCode::Return);
    EXPECT_EQ(clicks, 2);
    RunSeconds(0.3f);
    EXPECT_EQ(button.targetGraphic->Tint(), Color::white);

    PressAt(kMiddle);
    // Three ways to lose a click: releasing elsewhere, a cancelled touch, and a group that is not
    // interactable. The count stays at 2.
    MoveTo({10, 10});
    Release();
    PressAt(kMiddle);
    Input::CancelTouch();
    RunFrames(1);
    const Ref<CanvasGroup> group = canvas->Owner().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    TapAt(kMiddle);
    EXPECT_EQ(clicks, 2);
    group->blocksRaycasts = false;
    EXPECT_FALSE(EventSystem::IsOverUi(kMiddle));
}

TEST_F(ControlsTest, AScaleWithoutDepthLeavesAButtonClickable) {
    auto& button = Below<Button>(*SpawnCanvas(kButton), "Button");
    button.onClick.Add([&] { ++clicks; });
    // A zero scale on one axis leaves the matrix without an inverse, yet the hit test must work:
    // at double width the button spans 100 to 300, so 290 across hits while 290 up misses.
    button.GetTransform().SetLocalScale({2, 1, 0});
    TapAt(kMiddle + Vector2{90, 0});
    TapAt(kMiddle + Vector2{0, 90});
    button.GetTransform().SetLocalScale(Vector3::zero);
    TapAt(kMiddle);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AScriptMayDestroyTheScreenFromAClick) {
    SetGlobal("button", Ref(Below<Button>(*SpawnCanvas(kButton), "Button")));
    // The handler destroys the canvas, and with it the button whose click is still being handled.
    // The second tap then falls on an empty screen.
    Lua("button.onClick:Add(function() Vessa.Object.DestroyImmediate(button.canvas.sceneObject) end)");
    TapAt(kMiddle);
    TapAt(kMiddle);
    EXPECT_FALSE(SceneObject::Find("Canvas"));
}

TEST_F(ControlsTest, EventsComeInOrderForEachFingerAndFiltersLetThemThrough) {
    struct Probe : Component,
                   IPointerEnterHandler,
                   IPointerExitHandler,
                   IPointerDownHandler,
                   IPointerUpHandler,
                   IPointerClickHandler,
                   IDragHandler,
                   IRaycastFilter {
        void OnPointerEnter(PointerEvent&) override { seen += "enter "; }
        void OnPointerExit(PointerEvent&) override { seen += "exit "; }
        void OnPointerDown(PointerEvent& event) override { seen += Format("down{0} ", event.pointerId); }
        void OnPointerUp(PointerEvent& event) override { seen += Format("up{0} ", event.pointerId); }
        void OnPointerClick(PointerEvent& event) override { seen += Format("click{0} ", event.clickCount); }
        void OnBeginDrag(PointerEvent&) override { seen += "begin "; }
        void OnDrag(PointerEvent& event) override { seen += Format("drag{0} ", event.delta.x); }
        void OnEndDrag(PointerEvent&) override { seen += "end "; }
        // Turns away the upper part of the image: the tap at y 230 is inside its 150 to 250 but
        // leaves no event.
        bool IsRaycastLocationValid(Vector2 point, const Ref<Camera>&) const override { return point.y < 220; }
        std::string seen;
    };
    // The probe sits on the canvas object and the image on a child, so events have to travel up
    // from the graphic that was hit, and the filter applies to graphics below it.
    const Ref<Probe> probe = SpawnCanvas(R"({"components": [{"type": "Vessa.Image"}]})")->Owner().AddComponent<Probe>();
    TapAt(kMiddle);
    TapAt(kMiddle);
    TapAt({200, 230});
    // Second tap at the same place soon after the first: the click count goes up to 2.
    EXPECT_EQ(std::exchange(probe->seen, ""), "enter down0 up0 click1 exit enter down0 up0 click2 exit ");

    PressAt(kMiddle, 1);
    // Five pixels are too few to begin a drag, so nothing is noted.
    MoveTo({205, 200}, 1);
    PressAt(kMiddle, 2);
    MoveTo({305, 200}, 1);
    Release(1);
    // The drag reports 305 - 205 = 100, the distance from the last move and not from the press.
    // Having dragged, finger 1 gets no click, and finger 2 stays down throughout.
    EXPECT_EQ(probe->seen, "enter down1 enter down2 exit begin drag100 up1 end ");
}

TEST_F(ControlsTest, ASliderFollowsThePointerWithinItsRange) {
    const Ref<Canvas> canvas = SpawnCanvas(R"({"name": "Slider", "components": [{"type": "Vessa.Image"},
        {"type": "Vessa.Slider", "fillRect": "#/Fill", "handleRect": "#/Handle", "minValue": 10, "maxValue": 20,
         "value": 15, "wholeNumbers": true}],
      "children": [{"name": "Fill", "components": [{"type": "Vessa.RectTransform", "anchor": "Stretch"}]},
                   {"name": "Handle", "components": [{"type": "Vessa.RectTransform", "sizeDelta": [30, 30]}]}]})");
    auto& slider = Below<Slider>(*canvas, "Slider");
    std::vector<float> values;
    slider.onValueChanged.Add([&](float value) { values.push_back(value); });
    // One unit is 10 pixels wide, so 15 stands at 200. The press is 12 off the handle's middle and
    // that distance is kept: 232 - 12 = 220 gives 17.
    PressAt({212, 200});  // On the handle, which does not jump.
    MoveTo({232, 200});
    MoveTo({399, 0});
    Release();
    // The handle is now at 250, so this lands on the bare track and does jump: 10 + 21 / 10 =
    // 12.1, rounded to 12.
    TapAt({171, 200});
    EXPECT_THAT(values, ElementsAre(17, 20, 12));
    EXPECT_FLOAT_EQ(slider.fillRect->Size().x, 20);
    EXPECT_FLOAT_EQ(ScreenCenterOf(*slider.handleRect).x, 170);
}

TEST_F(ControlsTest, AGroupKeepsExactlyOneToggleOn) {
    const Ref<Canvas> canvas =
        SpawnCanvas(R"({"name": "Tabs", "components": [{"type": "Vessa.ToggleGroup"}], "children": [
        {"name": "A", "position": [-60, 0, 0], "components": [{"type": "Vessa.Image"},
            {"type": "Vessa.Toggle", "group": "#Tabs", "isOn": true, "graphic": "#", "transition": "None"}]},
        {"name": "B", "position": [60, 0, 0], "components": [{"type": "Vessa.Image"}, {"type": "Vessa.Toggle", "group": "#Tabs"}]}]})");
    auto &a = Below<Toggle>(*canvas, "Tabs/A"), &b = Below<Toggle>(*canvas, "Tabs/B");
    std::string changes;
    a.onValueChanged.Add([&](bool on) { changes += on ? "A" : "a"; });
    b.onValueChanged.Add([&](bool on) { changes += on ? "B" : "b"; });
    // A is already on and may not be switched off, so this tap changes nothing and reports
    // nothing.
    Tap(a);
    Tap(b);
    RunSeconds(0.2f);
    EXPECT_EQ(a.graphic->Tint().a, 0);
    a.Group()->allowSwitchOff = true;
    Tap(b);
    a.SetIsOnWithoutNotify(true);
    // B's tap reports A going off before B going on; once switching off is allowed, a tap on B
    // adds its b. The silent setter adds nothing.
    EXPECT_EQ(changes, "aBb");

    // Switches A back on from inside the change that turned it off, while B is already on. The
    // group has to settle with one toggle on rather than two or none.
    a.onValueChanged.Add([&](bool on) { a.SetIsOn(on || b.IsOn()); });
    Tap(b);
    EXPECT_TRUE(a.IsOn() && !b.IsOn()) << "a handler that refuses to leave its tab";
}

TEST_F(ControlsTest, ScrollingTakesThePressFromAButtonCoastsAndSpringsBack) {
    const Ref<Canvas> canvas = SpawnCanvas(R"({"name": "View", "components": [{"type": "Vessa.RectMask"},
        {"type": "Vessa.ScrollView", "content": "#/Content", "horizontal": false}],
      "children": [{"name": "Content", "components": [{"type": "Vessa.Image"}, {"type": "Vessa.Button"},
        {"type": "Vessa.RectTransform", "anchor": "StretchTop", "sizeDelta": [0, 400]}]}]})");
    auto& view = Below<ScrollView>(*canvas, "View");
    Below<Button>(view, "Content").onClick.Add([&] { ++clicks; });
    PressAt({200, 160});
    for (float y = 180; y <= 240; y += 20) MoveTo({210, y});
    // The first move, to 180, goes into starting the drag; the content follows from there, 240 -
    // 180 = 60. The sideways 10 is ignored because horizontal is off.
    EXPECT_EQ(view.content->AnchoredPosition(), (Vector2{0, 60}));
    Release();
    RunFrames(5);
    EXPECT_GT(view.content->AnchoredPosition().y, 90);
    RunSeconds(3);
    // Content of 400 in a view of 100 can scroll by 300, and it has to come to rest there.
    EXPECT_NEAR(view.content->AnchoredPosition().y, 300, 0.1);
    EXPECT_EQ(view.velocity, Vector2::zero);
    // The press began on the button, but the drag took it over.
    EXPECT_EQ(clicks, 0);

    view.SetVerticalNormalizedPosition(1);
    Input::MoveTouch(kMiddle);
    // At the top, scrolling up has nowhere to go; two notches down move the content 2 * 40 = 80.
    for (const auto& [notches, y] : {std::pair{3.0f, 0}, {-2, 80}}) {
        Input::Scroll({0, notches});
        RunFrames(1);
        EXPECT_NEAR(view.content->AnchoredPosition().y, y, 0.01);
    }
}

TEST_F(ControlsTest, ADropdownOpensOverItsNeighboursAndClosesByChoiceOrMiss) {
    const Ref<Canvas> canvas = SpawnCanvas(R"({"name": "Menu", "position": [0, 100, 0], "components": [
        {"type": "Vessa.Text"},
        {"type": "Vessa.Dropdown", "options": ["one", "two", "three"], "captionText": "#", "listTemplate": "#/Template"}],
      "children": [{"name": "Template", "active": false, "components": [
          {"type": "Vessa.RectTransform", "anchor": "StretchBottom", "pivot": [0.5, 1], "sizeDelta": [0, 150]}],
        "children": [{"components": [{"type": "Vessa.Text"}, {"type": "Vessa.Toggle"},
          {"type": "Vessa.RectTransform", "anchor": "StretchTop", "sizeDelta": [0, 30]}]}]}]},)" +
                                           std::string(kButton));
    auto& menu = Below<Dropdown>(*canvas, "Menu");
    Below<Button>(*canvas, "Button").onClick.Add([&] { ++clicks; });
    Tap(menu);
    // Three options of 30 each: the list takes its height from them, not from the template's 150.
    EXPECT_EQ(Below(menu, "List").Size().y, 90);
    // The list hangs from 250 down to 160, over the button at 150 to 250. Items count from 0, so
    // this is the third option.
    Tap(Below(menu, "List/Item 2"));
    EXPECT_EQ(menu.captionText->GetText(), "three");
    Tap(menu);
    // Just below the list but still on the button: the tap closes the list and must not click what
    // lies behind it.
    TapAt({200, 155});
    EXPECT_FALSE(menu.IsExpanded());
    EXPECT_EQ(menu.GetValue(), 2);
    EXPECT_EQ(clicks, 0);

    // The menu now spans 10 to 110, too low for a list of 90 beneath it, so the list has to open
    // upwards.
    menu.GetRectTransform().SetAnchoredPosition({0, -140});
    menu.Show();
    EXPECT_GT(ScreenCenterOf(Below(menu, "List")).y, ScreenCenterOf(menu).y);
}

TEST_F(ControlsTest, AnInputFieldEditsValidatesAndScrolls) {
    const Ref<Canvas> canvas = SpawnCanvas(R"({"name": "Field", "components": [{"type": "Vessa.Text", "fontSize": 20},
        {"type": "Vessa.InputField", "textComponent": "#", "characterLimit": 8}]})");
    auto& field = Below<InputField>(*canvas, "Field");
    std::vector<std::string> ended;
    field.onEndEdit.Add([&](std::string text) { ended.push_back(std::move(text)); });
    // Returning a null character drops the typed one.
    field.onValidateInput = [](const std::string&, int, char32_t code) { return code == 'x' ? U'\0' : code; };

    TypeIn("lost");
    Tap(field);
    TypeIn("一二x三四五六七八九");
    // The x is dropped and the limit of 8 cuts off the last character. At size 20 five characters
    // fit into 100 pixels, so the text scrolls to keep the caret at the end in view.
    EXPECT_EQ(field.textComponent->GetText(), "四五六七八");
    // 22 pixels in is nearest to the gap after the first visible character, so Backspace removes 四
    // and not a character from the hidden part.
    TapAt({172, 200});
    Strike(KeyCode::Backspace);
    Strike(KeyCode::Home);
    Strike(KeyCode::Delete);
    // Six characters are left, so there is room for two more and the closing bracket is refused.
    TypeIn("<b>");
    Strike(KeyCode::Return);
    TypeIn("lost");
    Tap(field);
    Strike(KeyCode::Backspace);
    // Escape takes back the Backspace, and the end of editing reports the earlier text again.
    Strike(KeyCode::Escape);

    field.SetText("");
    field.content = InputContent::Decimal;
    Tap(field);
    // The letter, the second point and the minus that is not in front are refused, which leaves
    // -1.52.
    TypeIn("-1a.5.-2");
    TapAt({10, 10});
    EXPECT_THAT(ended, ElementsAre("<b二三五六七八", "<b二三五六七八", "-1.52"));
}

}  // namespace

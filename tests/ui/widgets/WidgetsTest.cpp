/*
 * Exercises small UI components on a test screen: localized texts and images, layout groups, size
 * fitters, sorting depths, an edge arrow, a reference collector and simple effects. Most tests
 * build the screen with ShowOne, whose first JSON holds the components of the object `It` and
 * whose second holds its children, then act through Lua or C++ and compare sizes, orders or texts.
 * LocalizedThreads adds a local server that supplies the language tables; the other tests need
 * none.
 */
#include "engine/animation/Animator.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "localization/LocalizationManager.h"
#include "streaming/TestAssets.h"
#include "support/Pixels.h"
#include "support/TestServer.h"
#include "ui/ScreenTest.h"
#include "ui/layout/LayoutHelpers.h"
#include "ui/masks/EffectDepth.h"
#include "ui/texts/LocalizationImage.h"
#include "ui/texts/LocalizationText.h"
#include "ui/widgets/FrameSprite.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIClickEffect.h"

namespace {

using Common::Language::LocalizationManager;

class LocalizedThreads : public ScreenTest {
protected:
    // The assets, the storage address and both tables have to be in place before Speak, which
    // waits for a language to load. The two pictures differ only in width, 2 for English and 3 for
    // Chinese, so a sprite's width tells its language.
    LocalizedThreads() {
        const auto table = [](const std::string& hello) {
            return "<Dictionaries><Dictionary Language='any'><String ID='1' Text='" + hello +
                   "'/><String ID='2' Text='{1}'/><String ID='3' Text='Bye'/></Dictionary></Dictionaries>";
        };
        const auto png = [](int width) { return std::string(AsText(New<Texture2D>(width, 1)->EncodeToPNG())); };
        ProvideAssets(folder, {{"UI/title_EN.png", png(2)}, {"UI/title_CN.png", png(3)}});
        Application::SetSetting("objectStorage", server.Url());
        server.Serve("/androidtest/Localization/EnglishDictionaryConfig.xml", table("Hi {0}"));
        server.Serve("/androidtest/Localization/ChineseDictionaryConfig.xml", table("好{0}"));
        Speak(LanguageType::English);
    }
    // Returns once the language is in use. The subscription is taken before SetLanguage so that an
    // early notice is not missed. ASSERT_TRUE returns from the function around it, which therefore
    // has to be void.
    static void Speak(LanguageType language) {
        bool done = false;
        const Subscription watch = LocalizationManager::OnLocalize.Subscribe([&] { done = true; });
        LocalizationManager::Instance().SetLanguage(language);
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }

    TestServer server;
};

TEST_F(LocalizedThreads, OnlyADynamicLabelKeepsItsArgumentsAcrossLanguages) {
    ShowOne(R"({"type": "LocalizationText", "_locationId": 3})");
    auto& label = It<LocalizationText>();
    // Arguments pushed between BeginCall and EndCall fill the text once, and its space is shown as
    // a no-break space. They are not kept: after the change of language the bare "{0}" appears.
    Lua("label = get('It', V.LocalizationText) label:BeginCall(1) label:PushArgs('Ann') label:EndCall()");
    EXPECT_EQ(label.GetText(), "Hi\u00A0Ann");
    Speak(LanguageType::Chinese);
    EXPECT_EQ(label.GetText(), "好{0}");
    Lua("label.LocationId = 3");
    RunFrames(1);
    // "Bye" has 3 characters of 4 vertices each; the frame before this lets the mesh be built.
    EXPECT_THAT(label.BuiltMesh().vertices, SizeIs(3 * 4));

    // SetLocationText makes the label dynamic, so "Bo" survives the change to English.
    // GetLocalizationString returns the text with a plain space.
    Lua("label:SetLocationText(1, {'Bo'}) assert(not label.IsStaticLocalize)");
    Speak(LanguageType::English);
    EXPECT_EQ(Lua("label:OnLocalize() label:SetFont() return label:GetLocalizationString()"), Value("Hi Bo"));
    // Ten arguments leave the label empty and log nothing.
    label.SetLocationText(1, std::vector<std::string>(10, "x"));
    EXPECT_EQ(label.GetText(), "");
    // String 2 is "{1}" and asks for a second argument, but only one is given: the text is empty
    // and one error names the id. Reading the log below also empties it.
    label.SetLocationText(2, {"one"});
    EXPECT_EQ(label.GetText(), "");
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("locationId:2 GetLocalizationString error:")));
}

TEST_F(LocalizedThreads, FontsAndImagesFollowTheLanguageUntilTheyAreDestroyed) {
    ShowOne(R"({"type": "LocalizationImage", "_imagePath": "title"})",
            R"({"name": "Label", "components": [{"type": "LocalizationFont", "_locationId": 1, "chinaFontsize": 30,
                "englishFontsize": 20, "chineseFont": "@builtin/DefaultFont", "EngLishFont": "@builtin/DefaultFont"}]})");
    auto& image = It<LocalizationImage>();
    // Waits, because the picture need not be there in the same frame as the change of language.
    const auto shows = [&](float width) {
        return RunUntil([&] { return image.GetSprite() && image.GetSprite()->GetRect().width == width; });
    };
    EXPECT_TRUE(shows(2));
    EXPECT_EQ(It<Text>("/Label").FontSize(), 20);
    // The Chinese size becomes 20 + 12 = 32, so the check below sees the value set here and not
    // the 30 of the JSON.
    Lua("font = get('It/Label', V.LocalizationFont) font.chineseFont, font.chinaFontsize = font.EngLishFont, "
        "font.englishFontsize + 12");
    Speak(LanguageType::Chinese);
    EXPECT_TRUE(shows(3));
    EXPECT_EQ(It<Text>("/Label").FontSize(), 32);

    image.SetImagePath("");
    image.IsOpenLocalize = false;
    // Once destroyed, neither component may still react to a change of language; anything logged
    // by the next Speak would show that one did.
    DestroyImmediate(canvas->Owner());
    log.lines.clear();
    Speak(LanguageType::English);
    EXPECT_THAT(log.lines, IsEmpty());
}

using WidgetsTest = ScreenTest;

// JSON of a rectangle with a fixed size. `more` is put in front of "components", so it must end
// with a comma unless it is empty.
std::string Box(const std::string& name, int width, int height, const std::string& more = "") {
    return Format(
        R"({{"name": "{0}", {3} "components": [{{"type": "Vessa.RectTransform", "sizeDelta": [{1}, {2}]}}]}})", name,
        width, height, more);
}

TEST_F(WidgetsTest, RowsAndColumnsMoveTheirChildrenOnlyOnARefresh) {
    // `chunk` is Lua that changes the group before the refresh. `first` and `second` are the top
    // left corners of A and B, and `content` is the size that Back, the Fitbg, is given.
    struct Case {
        const char *type, *chunk;
        Vector2 first, second, content;
    };
    // The padding is left 1, right 2, top 3, bottom 4. In the first row B starts at 1 + 60 + 10 =
    // 71 and the content is 71 + 80 + 2 = 153 by 3 + 40 + 4 = 47; A's scale of 2 does not count.
    // Centred in 100 by 100, A starts at (100 - 153) / 2 + 1 = -25.5. Without child widths the
    // content is 1 + 10 + 2 = 13. Where the scale does count, A takes 40 in height, so B starts at
    // 3 + 40 + 10 = 53.
    const Case cases[] = {
        {"QHor", "", {1, -3}, {71, -3}, {153, 47}},
        {"QHor", "group.childAlignment = 4", {-25.5f, -39.5f}, {44.5f, -29.5f}, {153, 47}},
        {"QHor", "group.childAlignment, group.ignoreChildWidth = 2, true", {28, -3}, {18, -3}, {13, 47}},
        {"QHor", "group.padding.left = 11", {11, -3}, {81, -3}, {163, 47}},
        {"QHor", "group.padding = V.UI.GroupPadding(5, 0, 0, 0)", {5, 0}, {75, 0}, {155, 40}},
        {"QVer", "group.childScaleHeight = not group.childScaleWidth", {1, -13}, {1, -53}, {83, 97}},
        {"QVer", "group.ignoreChildHeight, group.spacing = true, group.padding.top", {1, -3}, {1, -6}, {83, 10}}};
    for (const auto& [type, chunk, first, second, content] : cases) {
        ShowOne(Format(R"({{"type": "UI.{0}LayoutGroup", "padding": [1, 2, 3, 4], "spacing": 10, "Fitbg": "#/Back"}})",
                       type),
                Box("A", 60, 20, R"("scale": [2, 2, 2],)") + "," + Box("Back", 5, 5, R"("active": false,)") + "," +
                    Box("B", 80, 40));
        Lua(Format("group = get('It', V.UI.{0}LayoutGroup) {1}", type, chunk));
        RunFrames(1);
        // A frame has passed and B has not moved: only Refresh lays the children out.
        EXPECT_EQ(It("/B").AnchoredPosition(), Vector2::zero);
        Lua("group:Refresh()");
        const auto topLeft = [&](const char* name) { return Vector2{It(name).OffsetMin().x, It(name).OffsetMax().y}; };
        EXPECT_EQ(std::tuple(topLeft("/A"), topLeft("/B"), It("/Back").Size()), std::tuple(first, second, content))
            << chunk;
    }
    // Back is inactive and takes no place in the row, although it is sized to the content.
    Lua("local laid = group.rectChildren assert(#laid == 2 and laid[1].name == 'A' and laid[2].name == 'B')");
    Lua("group:CalculateChilds()");
    // A goes away after CalculateChilds has run. The separate layout calls must cope with that and
    // put B first, just below the top padding of 3.
    DestroyImmediate(It("/A").Owner());
    Lua(R"(group:CalculateLayoutInputHorizontal() group:CalculateLayoutInputVertical()
           group:SetLayoutHorizontal() group:SetLayoutVertical() group:SetCustomParams() assert(group.Fitbg))");
    EXPECT_EQ(It("/B").OffsetMax().y, -3);
}

TEST_F(WidgetsTest, ARewardGridCentresOnlyASingleRowAndScrollsToTheTop) {
    ShowOne(R"({"type": "Vessa.ScrollView", "content": "#/Grid"})", R"({"name": "Grid", "components": [
        {"type": "Vessa.RectTransform", "sizeDelta": [100, 300]},
        {"type": "RewardGridLayoutGroup", "cellSize": [20, 20], "constraint": "FixedColumnCount", "constraintCount": 1}],
        "children": [)" + Box("A", 1, 1) + "]}");
    // A single cell of 20 in a width of 100 is centred at (100 - 20) / 2 = 40. With a second child
    // the one column has two rows, and the cells go back to the left edge.
    EXPECT_EQ(It("/Grid/A").OffsetMin().x, 40);
    EXPECT_EQ(It<ScrollView>().NormalizedPosition().y, 1);
    RectTransform::Create("B", It("/Grid"));
    RunFrames(1);
    EXPECT_EQ(It("/Grid/A").OffsetMin().x, 0);
}

TEST_F(WidgetsTest, FittersTakeTheirSizesFromTheScreenTheParentOrTheText) {
    Screen::SetDisplaySize(300, 100);
    // Answers every asset request with a texture of 2 by 1, so the picture's ratio is known.
    const AssetResolver wide = [](std::string_view, const TypeInfo&) -> Ref<Object> { return New<Texture2D>(2, 1); };
    const std::string cover = R"({"type": "Vessa.RawImage", "texture": "@wide"}, {"type": "BagImageFitter"})";
    ShowOne(cover, R"({"name": "Inner", "components": [{"type": "Vessa.RectTransform"}, {"type": "AspectImage"}]})",
            wide);
    // To cover 300 by 100 at a ratio of 2 to 1 the image needs the full width, which makes it 150
    // high. Inner gets 300 by 100, although its parent is higher than that.
    EXPECT_EQ(It().Size(), (Vector2{300, 150}));
    EXPECT_THAT(Vector3::From(It("/Inner").Size()), IsAt(300, 100, 0));

    ShowOne(R"({"type": "Vessa.Text", "text": "口口"}, {"type": "TextLayoutElement", "maxWidth": 60},
               {"type": "Vessa.ContentSizeFitter", "horizontalFit": "PreferredSize"})");
    // Each character is 24 wide, so two make 48. Three make 72, which GetFontLenByText reports in
    // full while the element is held to its maxWidth of 60. The length functions return 0 for an
    // empty text, and -1 without a label or font or for a character that cannot be measured.
    EXPECT_EQ(It().Size().x, 48);
    Lua(R"(local label, len = get('It', Vessa.Text), V.TextExtend.GetFontLen
           label.text = '口口口'
           assert(V.TextExtend.GetFontLenByText(label, label.text) == 72 and V.TextExtend.GetFontLenByText(nil, '') == -1)
           assert(len(label.font, 9, '', 0) == 0 and len(label.font, 9, '😀', 0) == -1 and len(nil, 9, '', 0) == -1))");
    RunFrames(1);
    EXPECT_EQ(It().Size().x, 60);

    ShowOne(R"({"type": "Vessa.CanvasScaler", "screenMatchMode": "Expand"}, {"type": "CanvasAdapter"})");
    // 1 matches the height and 0 the width: the display of 300 by 100 is very wide, that of 1024
    // by 768 is not. Adapter is called by hand after the size has changed.
    EXPECT_EQ(Lua("return get('It', Vessa.CanvasScaler).matchWidthOrHeight").AsNumber(), 1);
    Screen::SetDisplaySize(1024, 768);
    EXPECT_EQ(Lua("local it = get('It', V.CanvasAdapter) it:Adapter() return "
                  "it.rectTransform:GetComponent(Vessa.CanvasScaler).matchWidthOrHeight")
                  .AsNumber(),
              0);
}

TEST_F(WidgetsTest, EffectsKeepTheirDistanceFromTheirGroupsCanvas) {
    const std::string effects =
        R"({"name": "Fx", "components": [{"type": "Vessa.SortingGroup"}, {"type": "UIEffectDepth", "m_Depth": 2}]},
        {"name": "Over", "components": [{"type": "Vessa.Canvas"}, {"type": "UIEffectDepth", "m_Depth": 3}]},
        {"name": "Doll", "components": [{"type": "Vessa.MeshRenderer"}, {"type": "SpineDepth", "m_Depth": 7}]})";
    ShowOne(R"({"type": "UIEffectGroupDepth", "m_Depth": 5}, {"type": "UIEffectSortingGroupDepth", "m_Depth": 1})",
            effects);
    Lua(R"(canvas.sortingOrder, canvas.sortingLayerName = 100, 'Front'
           group, flat = get('It', V.UIEffectGroupDepth), get('It', V.UIEffectSortingGroupDepth))");
    // The orders of It, Fx, Over and Doll. In the first row It gets 100 + 5 = 105, Fx 105 + 2,
    // Over 105 + 3, and Doll 105 + 7 and one more, 113. The rows build on each other: `flat`
    // leaves Over at the 208 of the row before and gives Fx its own order, 100 + 1. In the last
    // row the canvas is set to 5, and ResetRenderDepth counts from there without adding the
    // group's depth again.
    const std::pair<const char*, std::array<int, 4>> steps[] = {
        {"group:ResetDepth()", {105, 107, 108, 113}},
        {"group:ResetViewDepth(200)", {205, 207, 208, 213}},
        {"flat:ResetDepth()", {101, 101, 208, 109}},
        {"flat.m_Canvas.sortingOrder = group.m_Depth flat:ResetRenderDepth() group:ResetRenderDepth()", {5, 7, 8, 13}}};
    for (const auto& [chunk, orders] : steps) {
        Lua(chunk);
        // The effects may follow their group a little later, so the orders are read after a short
        // wait.
        RunSeconds(0.2f);
        EXPECT_EQ((std::array{It<Canvas>().SortingOrder(), It<SortingGroup>("/Fx").SortingOrder(),
                              It<Canvas>("/Over").SortingOrder(), It<MeshRenderer>("/Doll").SortingOrder()}),
                  orders)
            << chunk;
    }
    EXPECT_EQ(It<SortingGroup>("/Fx").SortingLayerName(), "Front");
}

TEST_F(WidgetsTest, AnArrowStaysOnTheEdgeThatFacesItsTarget) {
    Screen::SetDisplaySize(2340, 1080);
    const Ref<Camera> camera = AddFlatCamera();
    camera->orthographic = false;
    const auto target = SceneObject::Create();
    ShowOne(R"({"type": "UIArrowByTarget", "arrow": "#/Arrow"})", Box("Arrow", 60, 40));
    SetGlobal("target", target);
    SetGlobal("me", Ref(camera->Owner()));
    Lua(R"(pointer = get('It', V.UIArrowByTarget) pointer.VisibleCallback = function(shown) note(shown and '+' or '-')() end
           pointer:SetTarget(me, target) pointer:SetCheck(true)
           assert(pointer.target == target and pointer.mySelf == me and pointer.arrow))");
    // The target at the origin is in view, so the callback has already reported the arrow hidden,
    // before any frame has run.
    EXPECT_EQ(Heard(), "-");
    target->GetTransform().SetPosition({50, 9, 0});
    RunFrames(2);
    EXPECT_EQ(Heard(), "+");
    EXPECT_THAT(It().LocalPosition(), IsAt(750, 0, 0, 0.01f));
    // The camera stands at z = -10, so the target is 50 to the side and 10 ahead: atan(50 / 10) =
    // 78.69 degrees, clockwise. Its height of 9 plays no part.
    EXPECT_NEAR(It("/Arrow").LocalEulerAngles().z, 360 - 78.69f, 0.01f);
    // Beside the camera, straight behind it, and on it.
    for (const Vector3 place : {Vector3{-5, 0, -10}, {0, 0, -20}, {0, 0, -10}}) {
        // In these places the depth in front of the camera is zero or negative, where a projection
        // divides by zero or flips. The arrow must stay within its limits, and a NaN would fail
        // the comparisons as well.
        target->GetTransform().SetPosition(place);
        RunFrames(1);
        EXPECT_LE(std::abs(It().LocalPosition().x), 750);
        EXPECT_LE(std::abs(It().LocalPosition().y), 340);
    }
    // A target that is destroyed turns the check off in the next frame, without a call to
    // SetCheck.
    DestroyImmediate(target);
    RunFrames(1);
    EXPECT_EQ(Lua("return pointer.isCheck"), Value(false));
}

TEST_F(WidgetsTest, ACollectorFindsItsOwnCopysObjectsByKeyHashAndIndex) {
    ShowOne(
        R"({"type": "ReferenceCollector", ".type": "UIBaseContainer", "LuaFileName": "Bag", "author": 3, "IsHaveCtrl": true,
        "data": [{"key": "a", "gameObject": "#"}, {"key": "Z", "gameObject": "#"}, {"key": "a", "gameObject": "#/Dot:RedDotMarker"},
                 {"keyHash": 7, "gameObject": "#/Dot"}]},
        {"type": "UIWrapGroupSetting", "ItemPrefab": "#/Dot"}, {"type": "ArmorComponent"}, {"type": "ArmorLayoutComponent"})",
        R"({"name": "Dot", "components": [{"type": "RedDotMarker", "ID": 5000000000}, {"type": "Vessa.VerticalLayoutGroup"}]})");
    // LuaError returns the message of the first assert that fails, or an empty string. Lua counts
    // `data` from 1 and GetByIndex from 0, so index 3 is the fourth entry. The entry without a key
    // sorts first, then "Z" (90) before "a" (97). Of the two entries under "a" the later one, the
    // marker, is found by key and by hash. The ID does not fit in 32 bits and must come through
    // whole. Emptying `data` takes effect on lookups after the two serialization calls.
    EXPECT_EQ(LuaError(R"(local refs, dot = get('It', V.ReferenceCollector), get('It/Dot', V.RedDotMarker)
        assert(refs:GetObject('a') == dot and dot.ID == 5000000000 and refs:GetByIndex(0).name == 'Dot')
        -- In key order, byte by byte; equal keys keep their order.
        assert(refs.data[2].key == 'Z' and refs.data[3].key == 'a' and refs:GetByIndex(3) == dot)
        assert(V.ReferenceCollectorDataComparer.Compare(refs.data[3], refs.data[2]) == 1)
        assert(refs:GetByKeyHash(V.ReferenceCollector.StringToHash('a')) == dot and refs:GetByKeyHash(7).name == 'Dot')
        assert(not (refs:GetByIndex(-1) or refs:GetByIndex(#refs.data) or refs:GetObject('b')))
        assert(refs.ClientKey == 'It' and refs.LuaFileName == 'Bag' and refs.author == 3 and refs.IsHaveCtrl and not refs.IsHaveModel)
        assert(refs.type == V.UIType.UIBaseContainer and refs.LayerType == V.UILayerType.NormalLayer)
        refs.data = {} refs:OnBeforeSerialize() refs:OnAfterDeserialize()
        assert(not refs:GetObject('a'))
        assert(get('It', V.UIWrapGroupSetting).ItemPrefab.name == 'Dot')
        assert(get('It', V.ArmorComponent).MaxHeight - get('It', V.ArmorComponent).BottomHeight == 482))"),
              "");
    // Dot was spawned active and with a layout group, and the Lua above switches neither off; the
    // components on the screen do.
    EXPECT_FALSE(It("/Dot").Owner().IsActiveSelf());
    EXPECT_FALSE(It<LayoutGroup>("/Dot").IsEnabled());
}

TEST_F(WidgetsTest, FramesPlayOnceOrInALoop) {
    // The digits are the indices of the frame shown after each step: without a loop the last frame
    // stays, with one the first comes back.
    for (const auto& [loop, expected] : {std::pair("false", "122"), {"true", "120"}}) {
        ShowOne(Format(R"({{"type": "Vessa.Image"}}, {{"type": "FrameSprite", "loop": {0},
            "frames": ["@builtin/Circle", "@builtin/Halo", "@builtin/Arrow"]}})",
                       loop));
        auto& animation = It<FrameSprite>();
        int finished = 0;
        animation.FinishEvent.Add([&] { ++finished; });
        EXPECT_FALSE(It<Image>().GetSprite());
        // Play is reached by its name, and no sprite is set until then.
        It().Owner().SendMessage("Play");
        std::string shown;
        for (int step = 0; step < 3; ++step) {
            RunFrames(2, 0.03f);
            // A sprite that is not among the frames would be written as 3.
            shown += ToText(std::ranges::find(animation.frames, It<Image>().GetSprite()) - animation.frames.begin());
        }
        EXPECT_EQ(shown, expected);
        // The event fires once in both cases, so a loop reports the end of its first round too.
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(WidgetsTest, AClickEffectStartsAfreshAtEachPress) {
    ShowOne(R"({"type": "UIClickEffect"})",
            R"({"name": "ContentRoot", "children": [{"name": "FX_ClickEffect", "active": false,
        "children": [{"name": "Position", "children": [{"name": "ClickEffect", "components": [{"type": "Vessa.ParticleSystem"}]}]}]}]})");
    const auto& sparks = It<ParticleSystem>("/ContentRoot/FX_ClickEffect/Position/ClickEffect");
    for (const Vector2 point : {Vector2{30, 40}, {150, 20}}) {
        // Lets the effect of the previous press grow a second old; a playback time below 0.1 then
        // proves that the tap restarted it.
        RunSeconds(1);
        TapAt(point);
        EXPECT_THAT(sparks.GetTransform().Position(), IsAt(point.x, point.y, 0));
        EXPECT_TRUE(sparks.IsPlaying());
        EXPECT_LT(sparks.PlaybackTime(), 0.1f);
    }
}

TEST_F(WidgetsTest, SmallWidgetsReachTheirNeighbours) {
    ShowOne(
        R"({"type": "Vessa.Animator"}, {"type": "UI.AnimatorSupport", "PlaySpeed": 3, "EnableFirstFrame": true},
        {"type": "UIBaseAnimation", "onOpen": [{"target": "#/UICamera", "method": "SetActive", "argument": true}]})",
        R"({"name": "UICamera", "active": false, "components": [{"type": "Vessa.Camera"}, {"type": "UICameraBehaviour"}]})");
    EXPECT_EQ(It<Animator>().speed, 3);
    // The camera's object starts inactive, so its behaviour has not registered itself yet.
    EXPECT_TRUE(Lua("return V.UICameraBehaviour.UICamera").IsNil());
    // The message is matched by name, so this spelling has to stay. It runs the onOpen entry,
    // which activates UICamera and thereby fills the static.
    It().Owner().SendMessage("OnPageOpend");
    EXPECT_EQ(Lua("return V.UICameraBehaviour.UICamera.name"), Value("UICamera"));
}

}  // namespace

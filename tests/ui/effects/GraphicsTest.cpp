/*
 * Renders graphics, text effects and masks before a blue background and checks them by their
 * pixels or by the vertices of their meshes. A test shows the object It, changes it from C++ or
 * Lua, and takes a picture with Shoot(), in which Count() finds how much of a colour is left.
 * Strong plain colours keep background, face and effect apart, and sizes are chosen so that the
 * expected areas can be worked out. EffectMaskTest adds a particle larger than the screen, so that
 * what is seen of it is the shape of its mask.
 */
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "localization/LocalizationManager.h"
#include "streaming/downloads/AsyncDownSingleton.h"
#include "support/Pixels.h"
#include "support/TestServer.h"
#include "ui/ScreenTest.h"
#include "ui/effects/Shadow.h"
#include "ui/texts/EmojiText.h"

namespace {

// Counts the pixels of `area` that are close to `color`, leaving alpha out. The upper edges do not
// belong to the area, so neighbouring areas share no pixel.
int Count(const Picture& picture, Color color, Rect area = {0, 0, 200, 200}) {
    const Color32 want = Color32::From(color);
    int count = 0;
    for (int y = Math::ToInt(area.y); y < Math::ToInt(area.YMax()); ++y) {
        for (int x = Math::ToInt(area.x); x < Math::ToInt(area.XMax()); ++x) {
            const Color32 seen = picture.Pixel(x, y);
            // The sum is taken before the comparison, so this adds 1 or 0. Differences of 4, 4 and
            // 3 make 11 and count; 4, 4 and 4 do not.
            count += std::abs(seen.r - want.r) + std::abs(seen.g - want.g) + std::abs(seen.b - want.b) < 12;
        }
    }
    return count;
}

/// Red on the left, green on the right.
Ref<Texture2D> Halves() {
    auto texture = New<Texture2D>(32, 16);
    for (int i = 0; i < 32 * 16; ++i) texture->SetPixel(i % 32, i / 32, i % 32 < 16 ? Color::red : Color::green);
    return texture;
}

class GraphicsTest : public ScreenTest {
protected:
    // Refers to the mesh of the graphic shown now, so the reference must not be kept across
    // another Show or ShowOne, which destroy that object.
    const std::vector<UiVertex>& Vertices() const { return It<Graphic>().BuiltMesh().vertices; }

    Ref<Camera> camera = AddFlatCamera(Color::blue);
    // Answers any asset name with a new picture, so "@halves" in the JSON is just a readable
    // label.
    AssetResolver halves = [](std::string_view, const TypeInfo&) -> Ref<Object> { return Halves(); };
};

TEST_F(GraphicsTest, AGroupGraysItsGraphicsAndGivesTheirColourBack) {
    ShowOne(
        R"({"type": "GrayGroup", "IsGray": true}, {"type": "Vessa.Image", "color": "#ff0000"}, {"type": "GrayGraphic", "mGrayGroup": "#"})");
    Lua("group, graphic = get('It', V.GrayGroup), get('It', V.GrayGraphic)");
    // The steps build on each other and must stay in this order. Red has a gray of 0.3, so at
    // saturation 0.5 it becomes 0.5 + 0.15 = 0.65 in red and 0.15 in the other two. In the fifth
    // step registering brings the group's gray to the graphic, and since its grayGroup is then
    // cleared, the group's SetGray(false) no longer reaches it.
    const std::pair<const char*, Color> steps[] = {
        {"assert(graphic.IsGray and graphic.grayGroup == group)", {0.3f, 0.3f, 0.3f}},
        {"group:SetGrayAndSaturation(true, 0.5) assert(graphic.GrayLevel == group.GrayLevel)", {0.65f, 0.15f, 0.15f}},
        {"group:SetGray(false)", Color::red},
        {"group:UnRegisterGraphic(graphic) group:SetGray(true)", Color::red},
        {"group:RegisterGraphic(graphic) graphic.grayGroup = nil group:SetGray(false)", {0.65f, 0.15f, 0.15f}},
        {"graphic:SetGrayAndSaturation(true, 0) graphic:SetGray(false)", Color::red}};
    for (const auto& [chunk, color] : steps) {
        Lua(chunk);
        EXPECT_THAT(Shoot().Pixel(100, 100), IsColor(color)) << chunk;
    }
}

TEST_F(GraphicsTest, MaterialsAreSharedByAlikeRequestsUntilTheCacheIsCleared) {
    // An empty error means that every assert held. Levels are shared in steps: 0.12 becomes 0.15
    // and gets the same material as 0.14, but not as 0.16. Outlines are shared when their colours
    // are nearly equal and their widths the same, until Similarity is raised to 1, where even 0.5
    // and 0.6 in red count as alike.
    EXPECT_EQ(LuaError(R"(local gray, outline = V.UIGrayUtil, V.UIOutLineExUtil
        local function red(r, width) return outline.GetMat(false, 0, Vessa.Color(r, 0, 0, 1), width) end
        local step, edge = gray.GetMat(true, 0.12), red(0.5, 2)
        assert(math.abs(step:GetFloat('_Saturation') - 0.15) < 1e-6)
        assert(step == gray.GetMat(true, 0.14) and step ~= gray.GetMat(true, 0.16))
        assert(gray.GetMat(false, 0.12) == Vessa.Graphic.defaultMaterial)
        assert(edge == red(0.505, 2) and edge ~= red(0.52, 2) and edge ~= red(0.5, 3))
        gray.ClearCache() outline.ClearCache()
        assert(step ~= gray.GetMat(true, 0.12) and edge ~= red(0.5, 2))
        gray.Similarity, outline.Similarity = 0, 1
        assert(gray.GetMat(true, 0):GetFloat('_Saturation') == 0 and red(0.5, 2) == red(0.6, 2)))"),
              "");
}

TEST_F(GraphicsTest, AnOutlineSurroundsTheGlyphsAndSurvivesBlanksAndGraying) {
    const std::string label =
        R"({"type": "LocalizationText", "text": "H i", "fontSize": 60, "color": "#00ff00", "alignment": "MiddleCenter"})";
    ShowOne(label);
    // The face without an effect is the measure for the pictures below: an outline may neither eat
    // into the glyphs nor thicken them by more than a tenth.
    const int face = Count(Shoot(), Color::green);
    for (const char* effect : {R"({"type": "Ravo.OutlineExEmoji", "m_EffectColor": "#ff0000"})",
                               R"({"type": "OutlineEx", "OutlineColor": "#ff0000", "OutlineWidth": 3})"}) {
        ShowOne(label + ", " + effect);
        const Picture picture = Shoot();
        EXPECT_NEAR(Count(picture, Color::green), face, face / 10.0) << effect;
        EXPECT_GT(Count(picture, Color::red), face / 2) << effect;
        int bare = 0;
        // Green and blue together in one pixel mean that a glyph touches the background with no
        // red between. The row at 100 runs through the middle of the letters, and across the blank
        // between them as well.
        for (int x = 50; x < 150; ++x) bare += picture.Pixel(x, 100).g > 40 && picture.Pixel(x, 100).b > 40;
        EXPECT_EQ(bare, 0) << effect;
    }
    for (const char* outline : {"", R"(, {"type": "OutlineEx", "OutlineWidth": 2})"}) {
        ShowOne(label + R"(, {"type": "GrayGraphic", "IsGray": true})" + outline);
        // The gray of pure green is 0.587, and the outline must not keep the gray from reaching
        // the face.
        EXPECT_NEAR(Count(Shoot(), {0.587f, 0.587f, 0.587f}), face, face / 10.0) << outline;
    }
}

TEST_F(GraphicsTest, AGradientMixesAtItsCentreAndStaysFiniteWithoutHeight) {
    // The last object is left open, so that each use can add fields before it closes the brace.
    const std::string gradient =
        R"({"type": "Vessa.Graphic"}, {"type": "TextGradient", "topColor": "#ff0000", "bottomColor": "#00ff00")";
    ShowOne(gradient + "}");
    const Picture picture = Shoot();
    EXPECT_THAT(picture.Pixel(100, 149), IsColor(Color::red));
    // The picture's y runs upwards and the object from 50 to 150, so 75 is a quarter of the way
    // up: a quarter red and three quarters green.
    EXPECT_THAT(picture.Pixel(100, 75), IsColor({0.25f, 0.75f, 0}));
    // Without height there is no distance to mix over, and a division by it would spoil the
    // colours. The vertices have to come out in the bottom colour.
    It().SetSize(1, 0);
    RunFrames(1);
    EXPECT_THAT(At(Vertices(), 0).color, IsColor(Color::green));
    ShowOne(gradient + R"(, "center": 0})");
    EXPECT_THAT(Shoot().Pixel(100, 149), IsColor(Color::green));
}

TEST_F(GraphicsTest, SpacingShadowAndMirrorMoveTheRightVertices) {
    const std::string label = R"({"type": "Vessa.Text", "text": "HHH\nHH", "color": "#ffffff80"})";
    ShowOne(label);
    // A copy, since the next ShowOne destroys the graphic. It is taken as a triangle list, six
    // vertices to a glyph, to match the meshes that the effects leave.
    const std::vector<UiVertex> plain = It<Graphic>().BuiltMesh().TriangleList();
    ShowOne(label + R"(, {"type": "TextSpacing", "wordSpacing": 2})");
    // The spacing adds up along a line and starts again on the next: the third H moves by 2 * 2,
    // and glyph 3, the first of the second line, not at all. The line break has no quad of its
    // own.
    for (const auto& [glyph, shift] : {std::pair(0, 0), {2, 4}, {3, 0}, {4, 2}}) {
        EXPECT_EQ(At(Vertices(), glyph * 6).position.x - At(plain, glyph * 6).position.x, shift);
    }
    ShowOne(label + R"(, {"type": "Ravo.Shadow", "m_EffectColor": "#ff0000", "m_EffectDistance": [700, -5]})");
    // A distance of 700 is cut to 600. The shadow's vertices come first, so that the text is drawn
    // over them; the text itself starts at 30, after five glyphs of six vertices. The shadow takes
    // over the text's alpha of 0x80, which is 128.
    EXPECT_THAT(At(Vertices(), 0).position - At(plain, 0).position, IsAt(600, -5, 0));
    EXPECT_EQ(At(Vertices(), 0).color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(At(Vertices(), 30).position, At(plain, 0).position);
    ShowOne(R"({"type": "Vessa.RawImage", "texture": "@halves"}, {"type": "UIFlippable", "m_Horizontal": true})", "",
            halves);
    // The left half of the picture is red, so green on the left shows that it was mirrored.
    EXPECT_THAT(Shoot().Pixel(70, 100), IsColor(Color::green));
}

TEST_F(GraphicsTest, EmojiTakeTheirOwnQuadsWhateverStandsBeforeThem) {
    // The first emoji takes the texture from 0 to 0.4, which is all red, and the second from 0.6
    // to 1, all green, so a colour tells which one was drawn.
    Common::Language::LocalizationManager::Instance().MEmojiIndexDict = {{"[1]", {0, 0, 0.4f}},
                                                                         {"[12]", {0.6f, 0, 0.4f}}};
    ShowOne(
        R"({"type": "EmojiText", "fontSize": 40, "material": {"shader": "@builtin/UI/Emoji", "textures": {"_EmojiTex": "@halves"}}},
               {"type": "EmoTextSetAlignment"})",
        "", halves);
    auto& label = It<EmojiText>();
    Lua("label = get('It', V.EmojiText) label.onTextChanged:Add(note 't') assert(label.generateImmediately)");
    Lua("label.text = '' label.text = '[1][12]' label.text = '[1][12]'");
    // Three assignments bring two notices, so setting the text does not always count as a change.
    EXPECT_EQ(Heard(), "tt");
    EXPECT_EQ(label.GetAlignment(), Alignment::MiddleLeft);
    const Picture picture = Shoot();
    EXPECT_GT(Count(picture, Color::red, {50, 50, 40, 100}), 600);
    EXPECT_GT(Count(picture, Color::green, {90, 50, 40, 100}), 600);
    EXPECT_EQ(Count(picture, Color::white), 0);
    // Two emoji at font size 40 take 40 each.
    EXPECT_EQ(Lua("return label.preferredHeight > 0 and label.preferredWidth").AsNumber(), 80);

    // The number is the quad that the emoji must take. Tags and line breaks have none, but a blank
    // has one, and so has the unknown [99]. In the fourth case "a", "[", "x", "]" and "[" take
    // quads 0 to 4, which leaves 5 for the emoji.
    const std::pair<const char*, int> cases[] = {
        {"a[12]b", 1}, {"[99][12]", 1}, {"口<color=red>[12]</color>", 1}, {"<b>a</b>\n[x][[12]", 5}, {"a [12]", 2}};
    for (const auto& [text, quad] : cases) {
        label.SetText(text);
        RunFrames(1);
        EXPECT_GT(At(Vertices(), quad * 4).uv1.x, 0.6f) << text;
        // Just the four corners of the one emoji may carry emoji coordinates; a fifth would draw
        // part of the texture over a letter.
        EXPECT_EQ(std::ranges::count_if(Vertices(), [](const UiVertex& vertex) { return vertex.uv1.x > 0; }), 4)
            << text;
    }
    label.SetText("a");
    EXPECT_EQ(label.GetAlignment(), Alignment::MiddleCenter);
    EXPECT_GT(Count(Shoot(), Color::white), 50);
}

TEST_F(GraphicsTest, UnderlinesLieUnderTheirLines) {
    for (const std::string alignment : {"UpperLeft", "MiddleCenter", "LowerRight"}) {
        ShowOne(R"({"type": "Vessa.Text", "text": "HH\nHHHH", "alignment": ")" + alignment +
                R"("}, {"type": "TextUnderLine", "lineColor": "#ff0000"})");
        // The first line grows after the underlines could have been made, so they have to follow
        // the new text, and the old ones must not stay behind as further children.
        It<Text>().SetText("HHH\nHHHH");
        RunFrames(2);
        ASSERT_EQ(It().ChildCount(), 2);
        // Glyphs 0 to 2 form the first line and 3 to 6 the second. With four vertices to a quad,
        // the first one gives the left edge and the one two further on the right and lower edge.
        for (const auto& [line, first, last] : {std::tuple(0, 0, 2), {1, 3, 6}}) {
            const Rect under = RectTransform::Of(&It().GetChild(line))->BoundsIn(It());
            EXPECT_NEAR(under.x, Vertices()[first * 4].position.x, 3) << alignment;
            EXPECT_NEAR(under.XMax(), Vertices()[last * 4 + 2].position.x, 3) << alignment;
            EXPECT_NEAR(under.y, Vertices()[last * 4 + 2].position.y - 6, 3) << alignment;
        }
        EXPECT_GT(Count(Shoot(), Color::red), 200);
    }
}

using GraphicsThreads = GraphicsTest;

// TEST_F names the suite after the word it is given, so the alias lets a filter pick this test
// apart from the others while it uses the same fixture.
TEST_F(GraphicsThreads, AHeadPictureArrivesInACircle) {
    ShowOne(R"({"type": "CircleImage"})");
    TestServer server;
    server.Serve("/head", std::string(AsText(Halves()->EncodeToPNG())));
    AsyncDownSingleton::Instance().DownHeadSprite(It().Owner(), server.Url("/head"));
    // The picture comes over the network, so frames have to run until it is there, and nothing
    // below makes sense without it.
    ASSERT_TRUE(RunUntil([&] { return !!It<Image>().GetSprite(); }));
    const Picture picture = Shoot();
    EXPECT_THAT(picture.Pixel(60, 100), IsColor(Color::red));
    // The circle has a radius of 50. The point (130, 130) is about 42 from the middle and inside
    // it; (140, 140) is about 57 away and shows the background.
    EXPECT_THAT(picture.Pixel(130, 130), IsColor(Color::green));
    EXPECT_THAT(picture.Pixel(140, 140), IsColor(Color::blue));
    // The sprite is just the right half of its texture. Green on the left proves that the
    // coordinates come from the sprite's own rectangle and not from the whole texture.
    It<Image>().SetSprite(Sprite::Create(Halves(), {16, 0, 16, 16}, {0.5f, 0.5f}));
    EXPECT_THAT(Shoot().Pixel(70, 100), IsColor(Color::green)) << "a sprite in an atlas";

    ShowOne(R"({"type": "CircleImage", "showPercent": 0.25})");
    // The quarter that is shown at full brightness ends between vertices 25 and 26.
    EXPECT_EQ(std::tuple(At(Vertices(), 0).color.r, At(Vertices(), 25).color.r, At(Vertices(), 26).color.r),
              std::tuple(63, 255, 60));
    ShowOne(R"({"type": "CircleImage", "segments": 0})");
    EXPECT_THAT(Vertices(), IsEmpty());
}

TEST_F(GraphicsTest, AGuideShrinksItsHoleAndThenLetsOnlyTheTargetBeTapped) {
    Show(
        R"({"name": "Other", "components": [{"type": "Vessa.RectTransform", "anchor": "Stretch"}, {"type": "Vessa.Image"}, {"type": "UIPointerClick"}]},
        {"name": "Target", "position": [20, 0, 0], "components": [{"type": "Vessa.RectTransform", "sizeDelta": [40, 40]}, {"type": "Vessa.Image"}, {"type": "UIPointerClick"}]},
        {"name": "Guide", "components": [{"type": "Vessa.RectTransform", "anchor": "Stretch"}, {"type": "UIGuideComponent", "color": "#000000"}]})");
    Lua(R"(get('Other', V.UIPointerClick).onClick:Add(note 'o') get('Target', V.UIPointerClick).onClick:Add(note 't')
           guide = get('Guide', V.UIGuideComponent))");
    const auto tapBoth = [&] {
        TapAt({120, 100});
        TapAt({20, 20});
        return Heard();
    };
    EXPECT_EQ(Count(Shoot(), Color::black), 200 * 200);
    EXPECT_EQ(tapBoth(), "");
    Lua("guide.Duration, guide.AutoTween = 0.5, true guide.TargetRT = get('Target', Vessa.RectTransform) "
        "assert(guide.IsBlockAll)");
    // While the hole is still shrinking, both taps get through; once it has closed around the
    // target, the one beside it is stopped.
    EXPECT_EQ(tapBoth(), "to");
    EXPECT_GT(Count(Shoot(), Color::white), 68 * 68);
    RunSeconds(0.5f);
    EXPECT_EQ(tapBoth(), "t");
    // The area leaves out the rest of the screen and holds the target, which covers 100 to 140 and
    // 80 to 120.
    EXPECT_EQ(Count(Shoot(), Color::white, {100, 80, 100, 100}), 40 * 40);
    Lua(R"(guide.IsCircleMask, guide.Duration = true, -1 guide:PlayFocusAnimation()
           assert(guide.Duration == 0 and not guide.IsBlockAll and guide:IsRaycastLocationValid(Vessa.Vector2(5, 5), nil)))");
    // The round hole goes through the corners of the target: 20 * 20 + 20 * 20 gives a squared
    // radius of 800. The margin allows for the pixels along its edge.
    EXPECT_NEAR(Count(Shoot(), Color::white), Math::kPi * 800, 120);
}

class EffectMaskTest : public GraphicsTest {
protected:
    /// A green particle that fills the screen, in an object of 100 by 100 with `mask`.
    void ShowEffect(const std::string& mask, const std::string& onEffect) {
        // One burst of a single particle without speed or spread keeps the picture still, and its
        // size of 400 covers the screen of 200.
        ShowOne(mask, R"({"name": "Effect", "components": [)" + onEffect +
                          R"(], "children": [{"name": "Spark", "components": [
            {"type": "Vessa.ParticleSystem", "shape": {"radius": 0}, "emission": {"rate": 0, "bursts": [[0, 1]]},
             "main": {"startSpeed": [0, 0], "startSize": [400, 400], "startColors": ["#00ff00"]}},
            {"type": "Vessa.ParticleSystemRenderer", "sortingOrder": 1}]}]})");
        Spark().SetSharedMaterial(New<Material>(Shader::Find("Particles")));
        // The canvas has to be drawn by the same camera as the particle, or its masks could not
        // act on it.
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        RunFrames(2);
    }
    // Looks below It, so it no longer finds the particle once a test has moved Effect elsewhere.
    Renderer& Spark() const { return It<ParticleSystemRenderer>("/Effect/Spark"); }
};

TEST_F(EffectMaskTest, AStencilIdShowsParticlesOnlyInItsOwnMask) {
    ShowEffect(R"({"type": "UIMaskGroup", "StencilID": 3})", R"({"type": "UpdateStentil"})");
    Lua("mask, effect = get('It', V.UIMaskGroup), get('It/Effect', V.UpdateStentil)");
    // Equal ids show the particle inside the mask of 100 by 100, different ones hide it, and 0
    // frees it from masks altogether. The mask itself must not be seen, hence no white.
    for (const auto& [chunk, side] :
         {std::pair("effect:SetStentil(mask.StencilID)", 100), {"mask:SetId(4)", 0}, {"effect:SetStentil(0)", 200}}) {
        Lua(chunk);
        const Picture picture = Shoot();
        EXPECT_EQ(Count(picture, Color::green), side * side) << chunk;
        EXPECT_EQ(Count(picture, Color::white), 0) << chunk;
    }
}

TEST_F(EffectMaskTest, ARectangleMaskCutsParticlesUntilTheyLeaveIt) {
    ShowEffect(R"({"type": "Vessa.RectMask"})", R"({"type": "MaskableParticle"})");
    EXPECT_EQ(Count(Shoot(), Color::green), 100 * 100);
    const Ref<Material> first = Spark().SharedMaterial();
    It().SetSize({50, 50});
    EXPECT_EQ(Count(Shoot(), Color::green), 50 * 50);
    // The Ref does not keep the material alive. That it is empty now shows that the old material
    // was destroyed when the mask changed, and not left behind.
    EXPECT_FALSE(first);
    It<Transform>("/Effect").SetParent(canvas->GetTransform());
    EXPECT_EQ(Count(Shoot(), Color::green), 200 * 200);
}

TEST_F(EffectMaskTest, ARectangleMaskReachesIntoASortedCanvasWhileAskedTo) {
    ShowOne(R"({"type": "Vessa.RectMask"})",
            R"({"name": "Inner", "components": [{"type": "Vessa.RectTransform", "sizeDelta": [200, 200]},
        {"type": "Vessa.Canvas", "overrideSorting": true}, {"type": "Vessa.Image"}, {"type": "CanvasOverrideMask"}]})");
    EXPECT_EQ(Count(Shoot(), Color::white), 100 * 100);
    // Takes the last component for the CanvasOverrideMask, so that one has to stay at the end of
    // the JSON list.
    It("/Inner").Owner().Components().back()->SetEnabled(false);
    EXPECT_EQ(Count(Shoot(), Color::white), 200 * 200);
}

TEST_F(GraphicsTest, ABlurPanelShowsASmallPictureOfEachOpening) {
    ShowOne(R"({"type": "Vessa.RawImage"}, {"type": "BlurPanel", "rawImage": "#"})");
    EXPECT_EQ(It<RawImage>().GetTexture()->Size(), (Vector2{6, 6}));
    It().Owner().SetActive(false);
    EXPECT_FALSE(It<RawImage>().GetTexture());
    // Red is the background just while the panel opens. Red in the later picture shows that the
    // panel keeps what it saw at its opening, not what the camera shows now.
    camera->backgroundColor = Color::red;
    It().Owner().SetActive(true);
    camera->backgroundColor = Color::black;
    EXPECT_EQ(Count(Shoot(), Color::red), 100 * 100);
}

}  // namespace

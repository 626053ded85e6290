/*
 * Builds small canvases, renders them and checks single pixels, and in several tests also asks the
 * event system what lies under the same point, so that picture and pointer are held to the same
 * rules. Images are placed by pixel from the lower left of their parent on a 200 by 200 display,
 * which lets expected colours be worked out from the rectangles. Changes to sorting, masks,
 * canvases or meshes are made on a live canvas, and the next shot must already show them. Draw
 * call and build counters check that the batching stays cheap as well as right.
 */
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/window/Screen.h"
#include "support/Pixels.h"
#include "support/UiSupport.h"

namespace {

constexpr Color32 kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

class CanvasTest : public EngineTest {
protected:
    // The solid black background makes a pixel that nothing covers read as kBlack.
    CanvasTest() {
        Screen::SetDisplaySize(200, 200);
        camera = Spawn(R"({"name": "Eye", "tag": "MainCamera", "position": [3, 2, -10], "components": [
            {"type": "Vessa.Camera", "clearFlags": "SolidColor", "backgroundColor": "#000000"}]})")
                     ->GetComponent<Camera>();
    }
    // A test here also fails on any logged error, even when its pixels are right.
    void TearDown() override {
        EXPECT_THAT(log.errors, IsEmpty());
        EngineTest::TearDown();
    }

    /// An image over that part of its parent, counted from the lower left.
    static Image& AddImage(const Component& parent, Rect area, Color32 color) {
        const Ref<RectTransform> rect = RectTransform::Create("Image", parent.GetTransform());
        // With both anchors at the parent's lower left corner, the offsets are plain pixel
        // distances from it: {50, 50, 100, 100} covers 50 to 150 both ways.
        rect->SetAnchors({}, {});
        rect->SetOffsets(area.Min(), area.Max());
        Image& image = *rect->Owner().AddComponent<Image>();
        image.SetColor(color.ToColor());
        return image;
    }
    // Takes a new picture for each call; use one Shoot() when several pixels must come from the
    // same frame.
    static Color32 Seen(int x, int y) { return Shoot().Pixel(x, y); }

    Ref<Camera> camera;
};

TEST_F(CanvasTest, EveryKindOfChangeReachesThePicture) {
    const Ref<Canvas> canvas = SpawnCanvas("");
    Image& red = AddImage(*canvas, {0, 0, 100, 100}, kRed);
    Image& green = AddImage(*canvas, {50, 50, 100, 100}, kGreen);
    // The point 75, 75 lies in both images, so it shows whichever is drawn later.
    EXPECT_EQ(Seen(75, 75), kGreen);
    green.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(Seen(75, 75), kRed);
    red.SetColor(Color::blue);
    EXPECT_EQ(Seen(75, 75), kBlue);
    // Red now ends at x 50 and leaves the point to green.
    red.GetTransform().Translate({-50, 0, 0});
    EXPECT_EQ(Seen(75, 75), kGreen);
    canvas->Owner().AddComponent<CanvasGroup>()->SetAlpha(0.2f);
    // 255 * 0.2 = 51 over black.
    EXPECT_EQ(Seen(75, 75), (Color32{0, 51, 0}));
    green.Owner().SetActive(false);
    EXPECT_EQ(Seen(75, 75), kBlack);
    green.Owner().SetActive(true);
    // Under another canvas the first one's CanvasGroup no longer applies, so green is back at full
    // strength.
    green.GetTransform().SetParent(SpawnCanvas("")->GetTransform());
    EXPECT_EQ(Seen(75, 75), kGreen);
    green.GetCanvas()->SetEnabled(false);
    EXPECT_EQ(Seen(75, 75), kBlack);
    DestroyImmediate(red.Owner());
    EXPECT_EQ(Seen(25, 25), kBlack);
}

TEST_F(CanvasTest, GraphicsShareDrawCallsWithoutChangingWhatCoversWhat) {
    const Ref<Canvas> canvas = SpawnCanvas("");
    for (float y = 0; y < 200; y += 20) {
        const Ref<RectTransform> label =
            RectTransform::Create("Label", AddImage(*canvas, {0, y, 200, 20}, kBlue).GetTransform());
        label->SetAnchorPreset(AnchorPreset::Stretch);
        const Ref<Text> text = label->Owner().AddComponent<Text>();
        text->SetFontSize(12);
        text->SetAlignment(Alignment::MiddleLeft);
        text->SetText("████████");
    }
    RunFrames(1);
    // The ten rows do not overlap, so the images can go into one call and their labels into a
    // second without changing the picture.
    EXPECT_EQ(canvas->Batches().DrawCalls(), 2);

    // This image covers the labels, so it cannot join the earlier images: drawn with them it would
    // end up under the text. Hence the third call.
    AddImage(*canvas, {0, 0, 200, 200}, kRed);
    EXPECT_EQ(Seen(20, 12), kRed);
    EXPECT_EQ(canvas->Batches().DrawCalls(), 3);
}

TEST_F(CanvasTest, AnUnchangedCanvasRebuildsNothing) {
    const Ref<Canvas> canvas = SpawnCanvas(R"(
        {"name": "Still", "components": [{"type": "Vessa.Text", "text": "still"}]},
        {"name": "Busy", "components": [{"type": "Vessa.Canvas", "overrideSorting": true}, {"type": "Vessa.Image"}]})");
    canvas->SetWorldCamera(camera);
    for (const RenderMode mode :
         {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera, RenderMode::WorldSpace}) {
        canvas->SetRenderMode(mode);
        // Lets the builds caused by the new mode happen before the count is taken.
        RunFrames(2);
        const int builds = canvas->Batches().BuildCount();
        // Neither setting the text it already has nor moving a child that has its own sorted
        // canvas may rebuild the outer canvas.
        Below<Text>(*canvas, "Still").SetText("still");
        Below(*canvas, "Busy").Translate({1, 0, 0});
        RunFrames(3);
        EXPECT_EQ(canvas->Batches().BuildCount(), builds);
    }
}

TEST_F(CanvasTest, SortingDecidesWhatIsSeenAndWhatIsHit) {
    const Ref<Canvas> canvas = SpawnCanvas("");
    Image& red = AddImage(*canvas, {0, 0, 100, 100}, kRed);
    Image& green = AddImage(*canvas, {0, 0, 100, 100}, kGreen);
    const Ref<Canvas> inner = red.Owner().AddComponent<Canvas>();
    inner->SetOverrideSorting(true);
    // Green is the later sibling, yet at order 0, where both canvases tie, the inner one with red
    // comes out on top.
    for (const auto& [order, top] : {std::pair{1, &red}, {-1, &green}, {0, &red}}) {
        inner->SetSortingOrder(order);
        EXPECT_EQ(Seen(50, 50), Color32::From(top->GetColor())) << order;
        EXPECT_TRUE(EventSystem::Raycast({50, 50}) == &top->Owner()) << order;
    }
}

TEST_F(CanvasTest, AnInnerCanvasKeepsItsOwnOrderUntilItOverridesSorting) {
    const Ref<Canvas> canvas =
        SpawnCanvas(R"({"name": "Inner", "components": [{"type": "Vessa.Canvas", "sortingOrder": 5}]})");
    auto& inner = Below<Canvas>(*canvas, "Inner");
    // The stored 5 stays hidden behind the outer canvas's 0 until sorting is overridden.
    EXPECT_EQ(inner.SortingOrder(), 0);
    inner.SetOverrideSorting(true);
    EXPECT_EQ(inner.SortingOrder(), 5);
}

TEST_F(CanvasTest, WhatIsLeftIsDrawnWhenACanvasIsDestroyed) {
    const Ref<Canvas> canvas = SpawnCanvas("");
    const Ref<Canvas> inner = AddImage(*canvas, {0, 0, 100, 100}, kRed).Owner().AddComponent<Canvas>();
    inner->SetEnabled(false);
    EXPECT_EQ(Seen(50, 50), kBlack);
    // The image outlives the canvas component beside it and must pass to the outer canvas, which
    // is still enabled.
    DestroyImmediate(inner);
    EXPECT_EQ(Seen(50, 50), kRed);

    // The object already has a Canvas; adding and destroying another must leave the first in
    // charge of its graphics.
    DestroyImmediate(canvas->Owner().AddComponent<Canvas>());
    EXPECT_EQ(canvas->SortingOrder(), 0);
    EXPECT_EQ(Seen(50, 50), kRed);
}

TEST_F(CanvasTest, ACameraCanvasCoversTheViewAndAWorldCanvasStandsInIt) {
    const Ref<Canvas> canvas = SpawnCanvas("");
    Image& image = AddImage(*canvas, {10, 10, 50, 50}, kRed);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The canvas follows its camera, so an arbitrary turn must not move the image, which still
    // begins at pixel 10.
    camera->GetTransform().Rotate({10, 40, 5});
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        EXPECT_EQ(Seen(11, 11), kRed);
        EXPECT_EQ(Seen(8, 8), kBlack);
        EXPECT_TRUE(EventSystem::Raycast({11, 11}) == &image.Owner());
        EXPECT_FALSE(EventSystem::IsOverUi({8, 8}));
    }
    canvas->SetRenderMode(RenderMode::WorldSpace);
    // Seen from farther away the canvas shrinks towards the middle of the view: its corner leaves
    // 11, 11 while 60, 60 is still covered.
    camera->GetTransform().Translate({0, 0, -100});
    EXPECT_EQ(Seen(11, 11), kBlack);
    EXPECT_EQ(Seen(60, 60), kRed);
    EXPECT_TRUE(EventSystem::IsOverUi({60, 60}));
    // Facing away from the canvas, the pointer must not hit it behind the camera; 140 is 60
    // mirrored in a view 200 wide.
    camera->GetTransform().Rotate({0, 180, 0});
    EXPECT_FALSE(EventSystem::IsOverUi({140, 60}));
}

TEST_F(CanvasTest, RectMasksCutThePictureAndThePointer) {
    const Ref<Canvas> canvas = SpawnCanvas("");
    Image& outer = AddImage(*canvas, {20, 20, 100, 100}, kBlue);
    Image& inner = AddImage(outer, {50, 50, 100, 100}, kGreen);
    // In canvas pixels outer spans 20 to 120, inner 70 to 170, and this one -130 to 270 across
    // from y 90 up. Both masks together leave 70 to 120, so x 70 and 119 are red, 69 shows outer
    // and 120 nothing.
    Image& content = AddImage(inner, {-200, 20, 400, 400}, kRed);
    const Ref<RectMask> mask = outer.Owner().AddComponent<RectMask>();
    inner.Owner().AddComponent<RectMask>();
    const Picture picture = Shoot();
    EXPECT_THAT(
        (std::array{picture.Pixel(69, 100), picture.Pixel(70, 100), picture.Pixel(119, 119), picture.Pixel(120, 100)}),
        ElementsAre(kBlue, kRed, kRed, kBlack));
    EXPECT_EQ(canvas->Batches().DrawCalls(), 1);
    EXPECT_FALSE(EventSystem::IsOverUi({130, 100}));

    // A canvas that overrides sorting escapes the masks above it, until AddClippable puts the
    // content back under the outer one.
    content.Owner().AddComponent<Canvas>()->SetOverrideSorting(true);
    EXPECT_EQ(Seen(130, 100), kRed);
    mask->AddClippable(content);
    EXPECT_EQ(Seen(130, 100), kBlack);
    EXPECT_FALSE(EventSystem::IsOverUi({130, 100}));
    // The mask now reaches 140, so the point at 130 is inside again.
    outer.GetRectTransform().SetOffsetMax({140, 140});
    EXPECT_EQ(Seen(130, 100), kRed);
}

TEST_F(CanvasTest, StencilMasksFollowTheirSpriteAndLeaveNoTrace) {
    const Ref<Canvas> canvas = SpawnCanvas(R"(
        {"name": "Round", "components": [{"type": "Vessa.RectTransform", "sizeDelta": [200, 200]},
            {"type": "Vessa.Image", "sprite": "@builtin/Circle"}, {"type": "Vessa.StencilMask", "showMaskGraphic": false}]})");
    Image& half = AddImage(Below(*canvas, "Round"), {0, 0, 100, 200}, kBlue);
    half.Owner().AddComponent<StencilMask>();
    AddImage(half, {0, 0, 200, 100}, kRed);
    Image& later = AddImage(*canvas, {190, 190, 10, 10}, kGreen);
    later.Owner().AddComponent<StencilMask>();
    // Reaches from 130 to 200 but may show only within its 10 pixel parent. The point 140, 140
    // lies inside the circle too, so stencil values left over from the first mask would let green
    // through there.
    AddImage(later, {-60, -60, 70, 70}, kGreen);

    const Picture picture = Shoot();
    EXPECT_THAT((std::array{picture.Pixel(60, 60), picture.Pixel(60, 140), picture.Pixel(10, 10),
                            picture.Pixel(140, 60), picture.Pixel(140, 140), picture.Pixel(195, 195)}),
                ElementsAre(kRed, kBlue, kBlack, kBlack, kBlack, kGreen));
}

TEST_F(CanvasTest, ImagesAreUprightSlicedAndFilled) {
    const auto texture = New<Texture2D>(3, 3);
    texture->SetFilterMode(FilterMode::Point);
    // Row 2 is the top of the texture, so red belongs in the upper left third of the upright
    // image.
    texture->SetPixel(0, 2, Color::red);
    texture->SetPixel(1, 1, Color::green);
    const Ref<Canvas> canvas = SpawnCanvas("");
    Image& image = AddImage(*canvas, {0, 0, 200, 200}, {255, 255, 255});
    image.SetSprite(Sprite::Create(texture, {}, {}, 10, {1, 1, 1, 1}));
    EXPECT_EQ(Seen(50, 150), kRed);
    image.SetImageType(ImageType::Sliced);
    // Sliced, the one-texel border keeps a fixed width of about 10 pixels instead of a third of
    // the image: 9 pixels in is still border, 11 is the centre.
    EXPECT_EQ(Seen(9, 191), kRed);
    EXPECT_EQ(Seen(11, 189), kGreen);

    image.SetSprite(nullptr);
    image.SetColor(Color::blue);
    image.SetImageType(ImageType::Filled);
    image.SetFillAmount(0.7f);
    const auto filled = [] {
        const Picture picture = Shoot();
        std::string corners;  // Clockwise from the upper right.
        for (const auto& [x, y] : {std::pair{190, 190}, {190, 10}, {10, 10}, {10, 190}})
            corners += picture.Pixel(x, y) == kBlue ? '#' : '.';
        return corners;
    };
    // 0.7 of the width reaches x 140, so just the left corners are filled. Radially it is 252
    // degrees clockwise from the top, past the corners at 45, 135 and 225 but short of 315.
    EXPECT_EQ(filled(), "..##");
    image.SetFillMethod(FillMethod::Radial);
    EXPECT_EQ(filled(), "###.");
    image.SetFillReversed(true);
    EXPECT_EQ(filled(), ".###");
    image.SetFillMethod(FillMethod::Vertical);
    EXPECT_EQ(filled(), "#..#");
}

TEST_F(CanvasTest, AFaultyMeshEffectDrawsNothingInsteadOfCrashing) {
    struct Effect : MeshEffect {
        void ModifyMesh(UiMesh& mesh) override {
            for (UiVertex& vertex : mesh.vertices) vertex.color = kGreen;
            // Index 99 is far beyond the vertices of a plain image. The whole graphic must then
            // vanish, and since TearDown checks the log, without an error.
            if (broken) mesh.AddTriangle(0, 1, 99);
        }
        bool broken = false;
    };
    const Ref<Effect> effect = AddImage(*SpawnCanvas(""), {0, 0, 50, 50}, kRed).Owner().AddComponent<Effect>();
    EXPECT_EQ(Seen(9, 9), kGreen);
    effect->broken = true;
    // A plain field tells nobody that it changed, so the mesh has to be marked for rebuilding by
    // hand.
    effect->SetVerticesDirty();
    EXPECT_EQ(Seen(9, 9), kBlack);
    effect->SetEnabled(false);
    EXPECT_EQ(Seen(9, 9), kRed);
}

}  // namespace

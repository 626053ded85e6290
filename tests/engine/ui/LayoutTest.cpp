/*
 * Spawns canvases from JSON, lets layout groups, fitters and the scaler arrange them, and compares
 * the resulting rectangles with sums worked out from sizes, padding and spacing. Positions are
 * mostly read through Place, which turns the engine's upward y into distances from the parent's
 * upper left corner. After a change a single frame runs before the check, so a layout that needed
 * a second pass to settle would fail.
 */
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/window/Screen.h"
#include "support/UiSupport.h"

namespace {

class LayoutTest : public EngineTest {
protected:
    LayoutTest() { Screen::SetDisplaySize(400, 200); }

    /// From its parent's upper left, with y downward.
    static Rect Place(const Component& root, std::string_view path) {
        // A local position is measured from the parent's pivot to the rectangle's own pivot;
        // adding the rectangle's minimum gives its lower left corner. Scale and rotation are left
        // out.
        const RectTransform& rect = Below(root, path);
        const Rect parent = rect.ParentRect()->GetRect();
        const Vector2 corner = rect.LocalPosition().XY() + rect.GetRect().Min();
        return {corner.x - parent.x, parent.YMax() - corner.y - rect.Size().y, rect.Size().x, rect.Size().y};
    }
};

TEST_F(LayoutTest, RectanglesFollowTheScreenThroughTheirAnchors) {
    const Ref<Canvas> canvas = SpawnCanvas(R"(
        {"name": "Bar", "components": [{"type": "Vessa.RectTransform", "anchor": "StretchTop", "sizeDelta": [-20, 30]}],
         "children": [{"name": "Close", "components": [
             {"type": "Vessa.RectTransform", "anchor": "Right", "sizeDelta": [20, 20], "anchoredPosition": [-5, 0]}]}]},
        {"name": "Moved", "position": [10, 20, 0], "components": [{"type": "Vessa.Image"}]})");
    // Stretched, the size delta adds to the parent's width: 400 - 20 = 380, centred from x 10.
    EXPECT_EQ(Place(*canvas, "Bar"), (Rect{10, 0, 380, 30}));
    EXPECT_EQ(Place(*canvas, "Moved"), (Rect{160, 30, 100, 100}));
    Screen::SetDisplaySize(600, 300);
    RunFrames(1);
    // The bar is now 580 wide; its right edge less 5 and less the width of 20 gives 555.
    EXPECT_EQ(Place(*canvas, "Bar/Close"), (Rect{555, 5, 20, 20}));

    RectTransform& close = Below(*canvas, "Bar/Close");
    const Vector3 position = close.Position();
    close.SetParent(canvas->GetTransform());
    EXPECT_THAT(close.Position(), IsNear(position, 1e-3f));
    // The place on screen is kept while the anchor becomes the canvas's right middle at 600, 150.
    // The right edge at 585 gives -15, and the centre at 285 from below gives 135.
    EXPECT_EQ(close.AnchoredPosition(), (Vector2{-15, 135}));
    EXPECT_THAT(ErrorOf([&] { close.SetSizeDelta({NAN, 1}); }), HasSubstr("cannot take"));
}

TEST_F(LayoutTest, TheScalerFitsEveryShapeOfScreenAndSurvivesNonsense) {
    const Ref<Canvas> canvas = SpawnCanvas("");
    CanvasScaler& scaler = *canvas->Owner().AddComponent<CanvasScaler>();
    scaler.referenceResolution = {100, 400};
    using enum ScreenMatchMode;
    // The screen is 400 by 200, so width asks for a scale of 4 and height for 0.5. Expand takes
    // the smaller and Shrink the larger; their match values would pick the opposite, which shows
    // that they are ignored.
    for (const auto& [mode, match, height] : {std::tuple{MatchWidthOrHeight, 0.0f, 50.0f},
                                              {MatchWidthOrHeight, 1, 400},
                                              {Expand, 0, 400},
                                              {Shrink, 1, 50}}) {
        scaler.screenMatchMode = mode;
        scaler.matchWidthOrHeight = match;
        RunFrames(1);
        EXPECT_EQ(canvas->GetRectTransform().Size(), (Vector2{2 * height, height}));
    }
    // An empty reference would mean dividing by zero; the scale falls back to 1.
    scaler.referenceResolution = {};
    RunFrames(1);
    EXPECT_EQ(canvas->ScaleFactor(), 1);
}

TEST_F(LayoutTest, ARowSharesItsRoomByMinimumPreferredAndFlexible) {
    const Ref<Canvas> canvas = SpawnCanvas(R"({"name": "Row", "components": [
        {"type": "Vessa.RectTransform", "sizeDelta": [300, 120]},
        {"type": "Vessa.HorizontalLayoutGroup", "padding": [10, 10, 0, 0], "spacing": 20, "childControlWidth": true,
         "childAlignment": "LowerRight"}],
      "children": [
        {"name": "A", "components": [{"type": "Vessa.LayoutElement", "minWidth": 20, "preferredWidth": 100}]},
        {"name": "Free", "components": [{"type": "Vessa.LayoutElement", "ignoreLayout": true}]},
        {"name": "B", "components": [{"type": "Vessa.LayoutElement", "minWidth": 40, "flexibleWidth": 1}]}]})");
    EXPECT_EQ(Place(*canvas, "Row/A"), (Rect{10, 20, 100, 100}));
    // Padding and spacing leave 260. A takes its preferred 100, B its minimum of 40 plus the spare
    // 120. Free takes neither room nor spacing.
    EXPECT_EQ(Place(*canvas, "Row/B"), (Rect{130, 20, 160, 100}));
    Below(*canvas, "Row").SetSize(0, 140);
    RunFrames(1);
    // Now 100 is left for minimums of 20 and 40. The spare 40 goes towards A's preferred width,
    // making it 60, before B may flex.
    EXPECT_EQ(Place(*canvas, "Row/B"), (Rect{90, 20, 40, 100}));
    Below(*canvas, "Row/B").Owner().SetActive(false);
    RunFrames(1);
    // Alone, A stops at its preferred 100 and is pushed to the right: 140 - 10 - 100 = 30.
    EXPECT_EQ(Place(*canvas, "Row/A"), (Rect{30, 20, 100, 100}));
}

TEST_F(LayoutTest, AFittedColumnGrowsWithItsWrappedTextInTheSameFrame) {
    const Ref<Canvas> canvas = SpawnCanvas(R"({"name": "Column", "components": [
        {"type": "Vessa.VerticalLayoutGroup", "childControlWidth": true, "childControlHeight": true},
        {"type": "Vessa.ContentSizeFitter", "verticalFit": "PreferredSize"}],
      "children": [{"name": "Label", "components": [{"type": "Vessa.Text", "text": "一二三", "fontSize": 20}]}]})");
    const float oneLine = Below(*canvas, "Column").Size().y;
    auto& label = Below<Text>(*canvas, "Column/Label");
    EXPECT_EQ(label.GetRectTransform().Size().x, 60);
    EXPECT_THAT(label.Generator().Lines(), SizeIs(1));
    label.SetText("一二三四五六七八九十百");
    // The width has to be settled before the height can be known: eleven characters of 20 in a
    // width of 100 wrap into three lines, all within this one frame.
    RunFrames(1);
    EXPECT_EQ(Below(*canvas, "Column").Size(), (Vector2{100, 3 * oneLine}));
}

TEST_F(LayoutTest, ARowMakesRoomForAChildThatFitsItself) {
    const Ref<Canvas> canvas = SpawnCanvas(R"({"name": "Row", "components": [
        {"type": "Vessa.HorizontalLayoutGroup"}, {"type": "Vessa.ContentSizeFitter", "horizontalFit": "PreferredSize"}],
      "children": [
        {"name": "Name", "components": [{"type": "Vessa.Text", "fontSize": 20},
                                        {"type": "Vessa.ContentSizeFitter", "horizontalFit": "PreferredSize"}]},
        {"name": "Badge", "components": [{"type": "Vessa.Image"}]}]})");
    // The name's own fitter has to widen it to 60 before the row places the badge and fits itself
    // to 60 + 100.
    Below<Text>(*canvas, "Row/Name").SetText("一二三");
    RunFrames(1);
    EXPECT_EQ(Place(*canvas, "Row/Name"), (Rect{0, 0, 60, 100}));
    EXPECT_EQ(Place(*canvas, "Row/Badge").x, 60);
    EXPECT_EQ(Below(*canvas, "Row").Size().x, 160);
}

TEST_F(LayoutTest, AGridFollowsItsConstraintAndItsChildren) {
    const Ref<Canvas> canvas = SpawnCanvas(R"({"name": "Grid", "components": [
        {"type": "Vessa.GridLayoutGroup", "cellSize": [30, 10], "spacing": [5, 2]},
        {"type": "Vessa.ContentSizeFitter", "verticalFit": "PreferredSize"}]})");
    auto& grid = Below<GridLayoutGroup>(*canvas, "Grid");
    for (int i = 0; i < 5; ++i) RectTransform::Create(ToText(i), grid.GetTransform());
    using enum GridConstraint;
    // Three cells and two gaps fill the width of 100 exactly, so Flexible puts the fifth child
    // second in row two. With two columns it opens a third row, 3 * 10 + 2 * 2 = 34 high. With two
    // rows the cells fill downwards, so it heads the third column at 2 * 35 = 70.
    for (const auto& [constraint, last, height] : {std::tuple{Flexible, Rect{35, 12, 30, 10}, 22.0f},
                                                   {FixedColumnCount, {0, 24, 30, 10}, 34},
                                                   {FixedRowCount, {70, 0, 30, 10}, 22}}) {
        grid.SetConstraint(constraint);
        RunFrames(1);
        EXPECT_EQ(Place(grid, "4"), last);
        EXPECT_EQ(grid.GetRectTransform().Size().y, height);
    }
}

}  // namespace

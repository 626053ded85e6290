/*
 * Times frames of one canvas full of buttons, first with nothing changing and then with one button
 * turning. MakeScreen builds the canvas, and its caller has to destroy it. The idle baseline has
 * 10 graphics instead of 1,000, so the two show whether an unchanged screen costs more as it
 * grows.
 */
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "support/UiSupport.h"

namespace {

/// A grid of rounded buttons with a label each.
Ref<Canvas> MakeScreen(int graphics) {
    RegisterEngineTypes();
    Ref<Canvas> canvas = SpawnCanvas("");
    canvas->Owner().AddComponent<GridLayoutGroup>()->SetCellSize({50, 34});
    // Each pass adds two graphics, an image and its label, so 1,000 graphics are 500 buttons.
    for (int i = 0; i < graphics / 2; ++i) {
        const Ref<Image> image = SceneObject::Create("Button", canvas->GetTransform())->AddComponent<Image>();
        image->SetSprite(BuiltinAssets::Load<Sprite>("RoundedPanel"));
        image->SetImageType(ImageType::Sliced);
        image->Owner().AddComponent<Button>();
        const Ref<Text> label = SceneObject::Create("Label", image->GetTransform())->AddComponent<Text>();
        label->GetRectTransform().SetAnchorPreset(AnchorPreset::Stretch);
        label->SetAlignment(Alignment::MiddleCenter);
        label->SetFontSize(16);
        label->SetText(ToText(i));
    }
    // Runs before the caller's timed loop, which keeps the first frames of a new screen out of the
    // measurement.
    RunFrames(3);
    return canvas;
}

void RunIdleFrames(benchmark::State& state, int graphics) {
    const Ref<Canvas> canvas = MakeScreen(graphics);
    for ([[maybe_unused]] auto _ : state) RunFrames(1);
    state.counters["drawCalls"] = canvas->Batches().DrawCalls();
    DestroyImmediate(canvas->Owner());
}

void ScreenIdle(benchmark::State& state) {
    RunIdleFrames(state, 1000);
}
BENCHMARK(ScreenIdle);

void ScreenIdleBaseline(benchmark::State& state) {
    RunIdleFrames(state, 10);
}
BENCHMARK(ScreenIdleBaseline);

/// The worst case of one canvas: a single graphic of a thousand moves in every frame.
void ScreenAnimating(benchmark::State& state) {
    const Ref<Canvas> canvas = MakeScreen(1000);
    for ([[maybe_unused]] auto _ : state) {
        // Turned before the frame runs, so that each timed frame has a change to process. The
        // label is a child of the button and turns along.
        canvas->GetTransform().GetChild(0).Rotate({0, 0, 1});
        RunFrames(1);
    }
    DestroyImmediate(canvas->Owner());
}
BENCHMARK(ScreenAnimating);

}  // namespace

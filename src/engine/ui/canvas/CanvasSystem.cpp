/*
 * Keeps the list of enabled canvases and runs their work for the frame in a fixed order: fit, lay
 * out and mesh until settled, tell the clippables, then batch. Each step reads what the one before
 * it left, so the order matters.
 */
#include "engine/ui/canvas/CanvasSystem.h"

#include "engine/base/Immortal.h"
#include "engine/base/ScopeExit.h"
#include "engine/frame/FrameLoop.h"
#include "engine/text/Font.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Graphic.h"

namespace Vessa {
namespace {

/// A new mesh may change the layout, and that further meshes. What has not settled by then goes on in the next frame.
constexpr int kMostRounds = 8;

struct State {
    std::vector<Ref<Canvas>> canvases;
    int atlasGeneration = Font::AtlasGeneration();
    bool started = false;
    bool updating = false;
};

template <class Action>
void ForEachRoot(Action action) {
    const auto& canvases = CanvasSystem::Canvases();
    // The index and the size are read afresh each time, and the Ref is a copy, so a change to the
    // list invalidates neither.
    for (std::size_t i = 0; i < canvases.size(); ++i) {  // The action may change the list.
        const Ref<Canvas> canvas = canvases[i];
        if (canvas->IsRootCanvas()) Guarded([&] { action(*canvas); });
    }
}

/// False when there was nothing to do.
bool RebuildRound(State& state) {
    // Stores the current generation and compares the one before it. If meshing changes the atlas,
    // the next round notices.
    if (std::exchange(state.atlasGeneration, Font::AtlasGeneration()) != Font::AtlasGeneration()) {
        ForEachRoot([](Canvas& canvas) { canvas.Announce(); });
    }
    const bool laidOut = LayoutRebuilder::RebuildMarked();
    const bool meshed = Graphic::RebuildDirty();
    // Both steps have run by now; joining the calls with || would skip meshing after a layout.
    return laidOut || meshed;
}

}  // namespace

void CanvasSystem::Start() {
    if (std::exchange(Immortal<State>().started, true)) return;
    FrameLoop::AddSystem(Stage::Layout, Update);
    EventSystem::Start();
}

void CanvasSystem::Update() {
    State& state = Immortal<State>();
    // A call from within an update returns at once. The guard is lifted on every way out,
    // exceptions included.
    if (std::exchange(state.updating, true)) return;
    const ScopeExit done([&] { state.updating = false; });

    ForEachRoot([](Canvas& canvas) { canvas.Fit(); });
    for (int round = 0; round < kMostRounds && RebuildRound(state);) ++round;
    RectMask::UpdateClippables();
    for (const Ref<Canvas>& canvas : state.canvases) canvas->BatchIfStale();
}

const std::vector<Ref<Canvas>>& CanvasSystem::Canvases() {
    return Immortal<State>().canvases;
}

void CanvasSystem::Add(Canvas& canvas) {
    Start();
    Immortal<State>().canvases.emplace_back(canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase(Immortal<State>().canvases, Ref(canvas));
}

}  // namespace Vessa

/*
 * Runs one frame from start to end and tears everything down once. Step moves time first, then
 * alternates between component callbacks, the systems added to each stage and the sequences due at
 * that point. Systems and shutdown actions wait in one shared Loop until Step or Shutdown calls
 * them.
 */
#include "engine/frame/FrameLoop.h"

#include <array>
#include <list>

#include "engine/base/Immortal.h"
#include "engine/base/MainThread.h"
#include "engine/frame/Time.h"
#include "engine/scene/ComponentSchedule.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scenes.h"

namespace Vessa {
namespace {

struct Loop {
    /// Lists, because a system may add another while its stage runs.
    std::array<std::list<std::function<void()>>, static_cast<int>(Stage::Present) + 1> systems;
    std::vector<std::function<void()>> closers;
    bool shuttingDown = false;
};

// A system that is added to the stage now running joins the end of the list and is still reached
// in this pass.
void RunStage(Stage stage) {
    for (const auto& system : Immortal<Loop>().systems[static_cast<int>(stage)]) Guarded(system);
}

}  // namespace

void FrameLoop::Step(double seconds) {
    Time::Advance(seconds);
    MainThread::RunPosted();
    ComponentSchedule::RunStarts();
    RunStage(Stage::Input);
    RunStage(Stage::Events);

    // With a backlog of 0.05 s and a fixed step of 0.02 s this runs twice and leaves 0.01 s for
    // later frames.
    while (Time::BeginFixedStep()) {
        ComponentSchedule::RunFixedStep();
        RunStage(Stage::Physics);
        SequenceRun::ResumeAfterFixedStep();
    }

    ComponentSchedule::RunFrame();
    SequenceRun::ResumeAfterFrame();
    RunStage(Stage::Animation);
    ComponentSchedule::RunLateFrame();

    RunStage(Stage::Layout);
    RunStage(Stage::Render);
    SequenceRun::ResumeAtEndOfFrame();
    RunStage(Stage::Present);

    DestroyDueObjects(Time::PreciseNow());
    Shared::FreeRetired();
}

void FrameLoop::AddSystem(Stage stage, std::function<void()> system) {
    Immortal<Loop>().systems[static_cast<int>(stage)].push_back(std::move(system));
}

void FrameLoop::AtShutdown(std::function<void()> action) {
    Immortal<Loop>().closers.push_back(std::move(action));
}

void FrameLoop::Shutdown() {
    Loop& loop = Immortal<Loop>();
    // The flag is set before any callback runs, so a callback that calls Shutdown again returns
    // here.
    if (std::exchange(loop.shuttingDown, true)) return;
    Scenes::NotifyQuit();
    Scenes::DestroyAll();
    ObjectTemplate::DestroyAll();
    Shared::FreeRetired();
    while (!loop.closers.empty()) {
        // Taken off the list before it runs, so an action may add another one, which then runs
        // next.
        const std::function<void()> close = std::move(loop.closers.back());
        loop.closers.pop_back();
        Guarded(close);
        Shared::FreeRetired();
    }
}

bool FrameLoop::IsShuttingDown() {
    return Immortal<Loop>().shuttingDown;
}

}  // namespace Vessa

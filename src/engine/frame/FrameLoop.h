#pragma once

#include <functional>

namespace Vessa {

/// Where in the frame a room of the engine does its work. A frame runs, in this order:
///   posted actions, `Input`, `Events`;
///   for each fixed step: `OnFixedStep`, `Physics`, the sequences that wait for a fixed step;
///   `OnFrame`, the other sequences and the timers, `Animation`, `OnLateFrame`;
///   `Layout`, `Render`, the sequences that wait for the end of the frame, `Present`, destruction.
/// Components get their `OnStart` before the first of these callbacks that they are due.
enum class Stage { Input, Events, Physics, Animation, Layout, Render, Present };

/// The host calls `Step` once a frame and `Shutdown` once. Main thread only.
class FrameLoop {
public:
    /// Runs one frame, `seconds` of real time after the last.
    static void Step(double seconds);

    /// Runs `system` in every frame from now on, after those added to the stage before. A room adds its system on
    /// first use. An exception is logged and ends only that call.
    static void AddSystem(Stage stage, std::function<void()> system);

    /// Runs `action` at `Shutdown`, after the scene objects are gone and before the actions that were added earlier.
    static void AtShutdown(std::function<void()> action);
    /// Tells the components of the quit, destroys every scene object and closes the rooms.
    static void Shutdown();
    static bool IsShuttingDown();
};

}  // namespace Vessa

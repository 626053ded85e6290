#pragma once

#include "engine/scene/Component.h"

namespace Vessa {

/// The components that are due an `OnStart` or a frame callback, in the order they were enabled.
class ComponentSchedule {
public:
    static void Enter(Component& component);
    static void Leave(Component& component);
    /// Takes the component, and every later one of its class, off one callback's list.
    static void MarkIdle(Component& component, int phase);

    static void RunStarts();
    static void RunFixedStep();
    static void RunFrame();
    static void RunLateFrame();

private:
    static void List(Component& component);
    static void Unlist(Component& component, int phase);
    template <void (Component::*Callback)()>
    static void Run(int phase);
};

}  // namespace Vessa

#pragma once

#include <functional>

namespace Vessa {

/// The thread that started the process, and that runs the frames.
class MainThread {
public:
    static bool IsCurrent();

    /// Queues `action` for the start of the next frame. Any thread.
    static void Post(std::function<void()> action);
    /// Runs what was queued before the call; the frame loop does.
    static void RunPosted();
};

/// Marks a transfer or a load as under way for as long as it lives. A run with a fixed time step keeps to real time
/// meanwhile, so that time-outs mean what they say. Any thread.
class InFlight {
public:
    InFlight();
    InFlight(const InFlight&);
    InFlight& operator=(const InFlight&) = default;
    ~InFlight();

    static bool Any();
};

}  // namespace Vessa

#pragma once

#include <string_view>

/// The way from the module to its host app: a phone's activity, or the desktop host. The way back is
/// `SceneObject::SendMessageTo`, between frames.
class HostChannel {
public:
    /// The host sets this before the launch, and keeps the channel alive for the run. Without one, requests are
    /// skipped.
    static inline HostChannel* current = nullptr;

    virtual ~HostChannel() = default;

    /// Calls the host's method of that name, on the main thread. An answer comes later, as a message of its own.
    virtual void Call(std::string_view method, std::string_view argument) = 0;
};

#pragma once

#include "app/desktop/HostOptions.h"
#include "app/desktop/JsonLinesChannel.h"

/// Stands where the phone's host app stands: gives the module its surroundings, starts it and runs its frames.
class DesktopHost {
public:
    /// Raises an `Error` when the surroundings cannot be set up.
    explicit DesktopHost(HostOptions options);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;
    ~DesktopHost();

    /// Until the module quits, the frames are used up or the process is told to end.
    void Run();

private:
    void SetUpApplication() const;
    void SetUpScreen() const;
    void WriteScreenshot() const;
    void BeginCountingIfDue();
    bool IsOver() const;

    struct Moment {
        int frame;
        double time;
    };

    HostOptions options_;
    JsonLinesChannel channel_{options_.answers};
    /// What the frames and the replayed touches count from, once it has come.
    std::optional<Moment> origin_;
};

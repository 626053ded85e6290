#pragma once

#include <chrono>
#include <optional>

/// Decides when the next frame begins and how long its time step is.
class FramePacer {
public:
    /// With a fixed step, frames follow at once unless a transfer or a load is in flight.
    explicit FramePacer(std::optional<double> fixedStep) : fixedStep_(fixedStep) {}

    /// Sleeps until the frame is due, and gives its step in seconds.
    double WaitForFrame();

private:
    using Moment = std::chrono::steady_clock::time_point;

    std::optional<double> fixedStep_;
    Moment last_ = std::chrono::steady_clock::now();
    Moment due_ = last_;
};

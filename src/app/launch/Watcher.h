#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// A named stopwatch that logs how many milliseconds each step took.
class Watcher {
public:
    explicit Watcher(std::string name) : mName(std::move(name)) {}

    /// From zero.
    Watcher& Start();
    void Stop();

    /// With the time since the previous line.
    void Log(std::string_view text);
    void LogTotal(std::string_view text) const;

private:
    std::int64_t Elapsed() const;

    std::string mName;
    std::optional<double> runningSince_;
    std::int64_t stoppedAt_ = 0;
    std::int64_t lastTime = 0;
};

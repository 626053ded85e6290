/*
 * Measures from one start time: Elapsed gives whole milliseconds while running and the frozen
 * total after Stop, and Log subtracts the reading kept by the previous Log. Readings of 120 and
 * then 300 make the second line show 180.
 */
#include "app/launch/Watcher.h"

#include "core/logging/Logger.h"
#include "engine/frame/Clock.h"

Watcher& Watcher::Start() {
    lastTime = 0;
    runningSince_ = Clock::Seconds();
    return *this;
}

void Watcher::Stop() {
    // Read before the reset, after which Elapsed would return the old stoppedAt_.
    stoppedAt_ = Elapsed();
    runningSince_.reset();
}

void Watcher::Log(std::string_view text) {
    Logger::Log(Format("[{0}] {1}: {2}", mName, text, Elapsed() - lastTime));
    // Read afresh after the line is written, so the time spent on logging is charged to no step.
    lastTime = Elapsed();
}

void Watcher::LogTotal(std::string_view text) const {
    Logger::Log(Format("[{0}] total time {1}: {2}", mName, text, Elapsed()));
}

std::int64_t Watcher::Elapsed() const {
    return runningSince_ ? static_cast<std::int64_t>((Clock::Seconds() - *runningSince_) * 1000) : stoppedAt_;
}

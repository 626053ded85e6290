#pragma once

// For targets whose reader hands on to the module: the frames that follow an input, as the program runs them.

#include "core/logging/Logger.h"
#include "engine/base/MainThread.h"
#include "engine/frame/FrameLoop.h"

namespace Fuzz {

/// Runs frames, with the scripts' check of the error report in each, until what the input started is over and what
/// it dropped is gone; the next input finds the module as this one did.
inline void RunModuleFrames() {
    constexpr double kFrameSeconds = 1.0 / 60;
    do {
        Vessa::FrameLoop::Step(kFrameSeconds);
        Logger::CheckReportError();
    } while (Vessa::InFlight::Any());
}

}  // namespace Fuzz

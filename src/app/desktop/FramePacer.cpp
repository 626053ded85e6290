#include "app/desktop/FramePacer.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/base/MainThread.h"
#include "engine/platform/Application.h"

double FramePacer::WaitForFrame() {
    using Seconds = std::chrono::duration<double>;
    constexpr int kUsualRate = 60;
    const int rate = Vessa::Application::targetFrameRate > 0 ? Vessa::Application::targetFrameRate : kUsualRate;

    // Counting from when the last frame was due keeps the rate exact; a late frame is not made up for.
    if (!fixedStep_ || Vessa::InFlight::Any()) {
        due_ += std::chrono::duration_cast<Moment::duration>(Seconds(fixedStep_.value_or(1.0 / rate)));
    }
    due_ = std::max(due_, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(due_);

    const Moment now = std::chrono::steady_clock::now();
    return fixedStep_.value_or(Seconds(now - std::exchange(last_, now)).count());
}

/*
 * Carries actions from other threads to the main thread through a locked queue, and counts the
 * work under way.
 */
#include "engine/base/MainThread.h"

#include <atomic>
#include <mutex>
#include <vector>

#include <unistd.h>

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"

namespace Vessa {
namespace {

struct Posted {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
};

std::atomic<int> inFlight;

}  // namespace

bool MainThread::IsCurrent() {
    // On Linux only the first thread's id equals the process id. The answer is kept for each
    // thread.
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

void MainThread::Post(std::function<void()> action) {
    Posted& posted = Immortal<Posted>();
    const std::lock_guard lock(posted.mutex);
    posted.actions.push_back(std::move(action));
}

void MainThread::RunPosted() {
    Posted& posted = Immortal<Posted>();
    std::vector<std::function<void()>> actions;
    {
        const std::lock_guard lock(posted.mutex);
        // The actions run after the lock is released, so one may post another, which then waits
        // for the next call.
        actions.swap(posted.actions);
    }
    for (const auto& action : actions) Guarded(action);
}

InFlight::InFlight() {
    ++inFlight;
}

InFlight::InFlight(const InFlight&) : InFlight() {}

InFlight::~InFlight() {
    --inFlight;
}

bool InFlight::Any() {
    return inFlight > 0;
}

}  // namespace Vessa

/*
 * Runs jobs on a small shared pool of threads that take them from the front of one queue. The
 * first job starts the threads and registers their shutdown. The mutex guards the queue but not
 * `threads_`, which `Add` and `Start` use without it.
 */
#include "engine/base/Workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/frame/FrameLoop.h"

namespace Vessa {
namespace {

constexpr unsigned kMaxThreads = 3;

class WorkerPool {
public:
    void Add(std::function<void()> job) {
        if (threads_.empty()) Start();
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Start() {
        // Half the hardware threads, between 1 and 3: 8 gives 3, 4 gives 2, and an unknown count,
        // reported as 0, gives 1.
        const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, kMaxThreads);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this](const std::stop_token& stop) { Work(stop); });
        FrameLoop::AtShutdown([this] {
            // Destroying a `jthread` requests its stop and joins it, so no worker can be using the
            // queue when it is cleared next.
            threads_.clear();
            jobs_.clear();
        });
    }

    void Work(const std::stop_token& stop) {
        while (const std::function<void()> job = Next(stop)) Guarded(job);
    }

    std::function<void()> Next(const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, stop, [this] { return !jobs_.empty(); });
        // A stop goes before waiting jobs; the empty function ends the loop in `Work`.
        if (stop.stop_requested()) return nullptr;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        return job;
    }

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::jthread> threads_;
};

}  // namespace

void Workers::Run(std::function<void()> job) {
    Immortal<WorkerPool>().Add(std::move(job));
}

}  // namespace Vessa

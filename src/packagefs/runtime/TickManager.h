#pragma once

#include <memory>
#include <vector>

#include "engine/Vocabulary.h"

namespace Tessel {

/// A job that runs once a frame.
class iTick {
public:
    virtual ~iTick() = default;

    virtual void Tick() = 0;
    /// False once the job is finished.
    virtual bool Active() const = 0;
};

/// Ticks the library's background jobs, the last added first, and drops those that are finished. It is disabled while
/// it has none.
class TickManager : public Component {
public:
    static TickManager& Instance();

    /// A job that is added twice is ticked twice.
    static void AddTick(std::shared_ptr<iTick> tick);
    /// Removes one registration.
    static void Remove(const iTick* tick);

private:
    void OnFrame() override;

    static inline Ref<TickManager> instance_;
    std::vector<std::shared_ptr<iTick>> Ticks;
};

}  // namespace Tessel

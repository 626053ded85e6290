#pragma once

#include <condition_variable>
#include <mutex>

#include "engine/Vocabulary.h"

namespace Networks {

/// Frames on their way between two threads. They lie end to end, as on the wire, and change hands as one batch, so
/// steady traffic allocates nothing.
class MessageQueue {
public:
    /// One or more whole frames.
    void Add(ByteSpan frames);
    /// Takes everything that is queued, in place of what `batch` held.
    void MoveTo(Bytes& batch);
    bool Empty() const;
    /// Drops what is queued. The queue goes on working.
    void Dispose();

private:
    mutable std::mutex mutex_;
    Bytes frames_;
};

/// A counting semaphore whose wait can be stopped.
class KxSemaphore {
public:
    /// Blocks until there is that much, and takes it. False when stopped.
    bool WaitResource(std::stop_token stop, int count = 1);
    void ProduceResrouce(int count = 1);

private:
    std::mutex mutex_;
    std::condition_variable_any produced_;
    std::int64_t count_ = 0;
};

}  // namespace Networks

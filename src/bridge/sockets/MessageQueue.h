#pragma once

#include <condition_variable>
#include <mutex>

#include "engine/Vocabulary.h"

namespace Networks {

/// Whole messages on their way from one thread to another, each in an array of `CustomDataStruct::StreamBufferPool`.
class IMessageQueue {
public:
    IMessageQueue() = default;
    IMessageQueue(const IMessageQueue&) = delete;
    IMessageQueue& operator=(const IMessageQueue&) = delete;
    virtual ~IMessageQueue() = default;

    virtual void Add(Bytes message) = 0;
    /// Appends everything that is queued to `messages`, in order, and empties the queue.
    virtual void MoveTo(std::vector<Bytes>& messages) = 0;
    virtual bool Empty() const = 0;
};

/// Any thread.
class MessageQueue final : public IMessageQueue {
public:
    MessageQueue();
    ~MessageQueue() override { Dispose(); }

    void Add(Bytes message) override;
    void MoveTo(std::vector<Bytes>& messages) override;
    bool Empty() const override;
    /// Gives what is queued back to the pool, the first time only. The queue goes on working.
    void Dispose();

private:
    mutable std::mutex mutex_;
    std::vector<Bytes> messages_;
    bool disposed_ = false;
};

/// Gives each array back to the pool, and empties the list.
void Recycle(std::vector<Bytes>& messages);
/// Drops what is queued, and gives it back to the pool.
void Discard(IMessageQueue& queue);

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

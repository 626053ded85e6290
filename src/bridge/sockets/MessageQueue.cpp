/*
 * Hands messages between threads under a mutex and returns dropped ones to the buffer pool. The
 * semaphore is separate from the queue, so a producer adds first and signals afterwards.
 */
#include "bridge/sockets/MessageQueue.h"

#include <algorithm>
#include <iterator>

#include "core/buffers/StreamBufferPool.h"

namespace Networks {
namespace {

/// A connection seldom has more on its way at once.
constexpr std::size_t kInitialCapacity = 10;

}  // namespace

MessageQueue::MessageQueue() {
    messages_.reserve(kInitialCapacity);
}

void MessageQueue::Add(Bytes message) {
    const std::lock_guard lock(mutex_);
    messages_.push_back(std::move(message));
}

void MessageQueue::MoveTo(std::vector<Bytes>& messages) {
    const std::lock_guard lock(mutex_);
    // Moves the elements rather than swapping the vectors, so what the caller's list already holds
    // is kept.
    std::ranges::move(messages_, std::back_inserter(messages));
    messages_.clear();
}

bool MessageQueue::Empty() const {
    const std::lock_guard lock(mutex_);
    return messages_.empty();
}

void MessageQueue::Dispose() {
    const std::lock_guard lock(mutex_);
    if (std::exchange(disposed_, true)) return;
    Recycle(messages_);
}

void Recycle(std::vector<Bytes>& messages) {
    for (Bytes& message : messages) CustomDataStruct::StreamBufferPool::RecycleBuffer(std::move(message));
    messages.clear();
}

void Discard(IMessageQueue& queue) {
    std::vector<Bytes> dropped;
    // Taken out first, so the queue is not locked while the pool works.
    queue.MoveTo(dropped);
    Recycle(dropped);
}

bool KxSemaphore::WaitResource(std::stop_token stop, int count) {
    std::unique_lock lock(mutex_);
    // A stop wins even when enough is there, and then nothing is taken.
    if (!produced_.wait(lock, stop, [&] { return count_ >= count; }) || stop.stop_requested()) return false;
    count_ -= count;
    return true;
}

void KxSemaphore::ProduceResrouce(int count) {
    const std::lock_guard lock(mutex_);
    count_ += count;
    // Waiters may ask for different amounts, so all are woken to check.
    produced_.notify_all();
}

}  // namespace Networks

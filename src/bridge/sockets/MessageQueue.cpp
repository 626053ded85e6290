#include "bridge/sockets/MessageQueue.h"

namespace Networks {

void MessageQueue::Add(ByteSpan frames) {
    const std::lock_guard lock(mutex_);
    frames_.insert(frames_.end(), frames.begin(), frames.end());
}

void MessageQueue::MoveTo(Bytes& batch) {
    batch.clear();
    const std::lock_guard lock(mutex_);
    frames_.swap(batch);
}

bool MessageQueue::Empty() const {
    const std::lock_guard lock(mutex_);
    return frames_.empty();
}

void MessageQueue::Dispose() {
    const std::lock_guard lock(mutex_);
    frames_ = Bytes();
}

bool KxSemaphore::WaitResource(std::stop_token stop, int count) {
    std::unique_lock lock(mutex_);
    if (!produced_.wait(lock, stop, [&] { return count_ >= count; }) || stop.stop_requested()) return false;
    count_ -= count;
    return true;
}

void KxSemaphore::ProduceResrouce(int count) {
    const std::lock_guard lock(mutex_);
    count_ += count;
    produced_.notify_all();
}

}  // namespace Networks

#pragma once

#include <limits>
#include <memory>
#include <mutex>

#include "core/pools/RingQueue.h"

namespace CustomDataStruct {

/// The idle objects of one pool, oldest first. Any thread.
template <class T, std::size_t kLimit = std::numeric_limits<std::size_t>::max()>
class IdleQueue {
public:
    /// Null when none is idle.
    std::unique_ptr<T> Take() {
        const std::lock_guard lock(mutex_);
        return idle_.IsEmpty() ? nullptr : idle_.Pop();
    }

    /// Drops `object` when `kLimit` are idle.
    void Put(std::unique_ptr<T> object) {
        const std::lock_guard lock(mutex_);
        if (object && idle_.Size() < kLimit) idle_.Push(std::move(object));
    }

    void Clear() {
        RingQueue<std::unique_ptr<T>> dropped(kInitialRoom);  // Outlives the lock: a destructor may come back here.
        const std::lock_guard lock(mutex_);
        std::swap(dropped, idle_);
    }

    std::size_t Size() const {
        const std::lock_guard lock(mutex_);
        return idle_.Size();
    }

private:
    static constexpr std::size_t kInitialRoom = 32;

    mutable std::mutex mutex_;
    RingQueue<std::unique_ptr<T>> idle_{kInitialRoom};
};

}  // namespace CustomDataStruct

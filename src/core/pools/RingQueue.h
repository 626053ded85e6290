/*
 * Keeps a queue in a vector used as a circle: `head_` is the oldest item's slot, and `size_` items
 * follow it, wrapping at the end.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace CustomDataStruct {

/// First in, first out. Unlike `std::queue` it allocates only to grow.
template <class T>
class RingQueue {
public:
    RingQueue() = default;
    explicit RingQueue(std::size_t capacity) : slots_(capacity) {}

    std::size_t Size() const { return size_; }
    bool IsEmpty() const { return size_ == 0; }

    void Push(T item) {
        if (size_ == slots_.size()) {
            // Brings the oldest item to slot 0 before growing, because new slots in the middle of
            // a wrapped run would break the order. Full slots [c, a, b] with head 1 become [a, b,
            // c] with head 0, and the new item goes to slot 3 of 7.
            std::rotate(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(std::exchange(head_, 0)),
                        slots_.end());
            // The added 1 lets a queue with no slots grow.
            slots_.resize(2 * size_ + 1);
        }
        slots_[(head_ + size_++) % slots_.size()] = std::move(item);
    }

    /// It may not be empty.
    T Pop() {
        --size_;
        // The inner exchange advances the head and yields the old index; the outer one leaves an
        // empty `T` there, so the slot keeps nothing alive.
        return std::exchange(slots_[std::exchange(head_, (head_ + 1) % slots_.size())], T());
    }

private:
    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace CustomDataStruct

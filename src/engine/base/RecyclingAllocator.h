#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <new>
#include <unordered_map>

namespace Vessa {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VESSA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VESSA_SANITIZED 1
#endif
#endif

/// Under the sanitizers every block comes from the heap and goes back to it, so that a use after free is still seen.
#ifdef VESSA_SANITIZED
inline constexpr bool kRecyclesBlocks = false;
#else
inline constexpr bool kRecyclesBlocks = true;
#endif
#undef VESSA_SANITIZED

/// The blocks of one size that a thread has freed, for its next allocations of that size. It keeps at most `kKept`,
/// and gives them back to the heap when the thread ends.
template <std::size_t Size>
class FreeBlocks {
public:
    static constexpr std::size_t kKept = 8192;

    FreeBlocks() = default;
    FreeBlocks(const FreeBlocks&) = delete;
    FreeBlocks& operator=(const FreeBlocks&) = delete;
    /// What is freed later, by objects that outlive the thread's own, goes straight back to the heap.
    ~FreeBlocks() {
        while (void* block = Take()) ::operator delete(block, Size);
        count_ = kKept;
    }

    /// Null when none is kept.
    void* Take() noexcept {
        Block* block = first_;
        if (block) {
            first_ = block->next;
            --count_;
        }
        return block;
    }

    /// False when enough are kept already.
    bool Keep(void* memory) noexcept {
        if (!kRecyclesBlocks || count_ == kKept) return false;
        first_ = ::new (memory) Block{first_};
        ++count_;
        return true;
    }

    static FreeBlocks& OfThisThread() {
        static thread_local FreeBlocks blocks;
        return blocks;
    }

private:
    struct Block {
        Block* next;
    };

    Block* first_ = nullptr;
    std::size_t count_ = 0;
};

/// Hands out single objects from the blocks that it freed before, and arrays from the heap. The entries of a map whose
/// contents come and go, or objects made with `std::allocate_shared`, then seldom reach the heap.
template <class T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count != 1) return static_cast<T*>(::operator new(count * sizeof(T)));
        void* block = Blocks().Take();
        return static_cast<T*>(block ? block : ::operator new(kBlockSize));
    }

    void deallocate(T* memory, std::size_t count) noexcept {
        if (count != 1) return ::operator delete(memory, count * sizeof(T));
        if (!Blocks().Keep(memory)) ::operator delete(memory, kBlockSize);
    }

    friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator&) { return true; }

private:
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned types need an allocator of their own");

    /// Room for the link of a free block too.
    static constexpr std::size_t kBlockSize = std::max(sizeof(T), sizeof(void*));

    static FreeBlocks<kBlockSize>& Blocks() { return FreeBlocks<kBlockSize>::OfThisThread(); }
};

/// A hash map whose entries are recycled as they come and go.
template <class Key, class T, class Hash = std::hash<Key>>
using RecyclingMap = std::unordered_map<Key, T, Hash, std::equal_to<>, RecyclingAllocator<std::pair<const Key, T>>>;

}  // namespace Vessa

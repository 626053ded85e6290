#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/Immortal.h"
#include "packagefs/runtime/TesselConfig.h"

namespace Tessel {

/// Recycles objects of one type, and arrays of them, oldest first. Nothing is reset: whoever takes one sets it up.
/// With `TesselConfig::recycle` off, what comes back is dropped. Main thread only.
template <class T>
class CacheFactory {
public:
    using Handle = std::conditional_t<std::derived_from<T, Shared>, Ref<T>, std::unique_ptr<T>>;
    using Array = std::vector<Handle>;

    static Handle New() {
        std::deque<Handle>& objects = Immortal<Pools>().objects;
        if (objects.empty()) return Make();
        Handle object = std::move(objects.front());
        objects.pop_front();
        return object;
    }

    /// Move the handle in to clear it.
    static void Recycle(Handle object) {
        if (object && TesselConfig::recycle) Immortal<Pools>().objects.push_back(std::move(object));
    }

    /// An array of exactly `count` elements.
    static Array NewArray(std::size_t count) {
        std::deque<Array>& arrays = Immortal<Pools>().objectArray;
        const auto found =
            std::find_if(arrays.begin(), arrays.end(), [&](const Array& a) { return a.size() == count; });
        if (found == arrays.end()) return Array(count);
        Array array = std::move(*found);
        arrays.erase(found);
        return array;
    }

    /// Keeps an array that has that length already, and exchanges any other.
    static void ReNewArray(Array& array, std::size_t count) {
        if (array.size() == count) return;
        RecycleArray(std::move(array), false);
        array = NewArray(count);
    }

    /// The array's elements are recycled or, without `includeChildren`, let go.
    static void RecycleArray(Array array, bool includeChildren) {
        if (array.empty() || !TesselConfig::recycle) return;
        for (Handle& element : array) {
            Handle child = std::move(element);
            if (includeChildren) Recycle(std::move(child));
        }
        Immortal<Pools>().objectArray.push_back(std::move(array));
    }

    static void Clear() { Immortal<Pools>() = {}; }

private:
    struct Pools {
        std::deque<Handle> objects;
        std::deque<Array> objectArray;
    };

    static Handle Make() {
        if constexpr (std::derived_from<T, Shared>) {
            return Vessa::New<T>();
        } else {
            return std::make_unique<T>();
        }
    }
};

}  // namespace Tessel

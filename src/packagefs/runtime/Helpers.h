#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Vocabulary.h"

namespace Tessel {

class ListEx {
public:
    /// The one shared list, emptied: what the last caller put there is gone.
    static std::vector<std::string>& GetTempList() {
        tempList.clear();
        return tempList;
    }

private:
    static inline std::vector<std::string> tempList;
};

class HashSetExtensions {
public:
    /// True when at least one item was new.
    template <class Set, class Items>
    static bool AddAll(Set& set, const Items& items) {
        const std::size_t before = set.size();
        set.insert(std::begin(items), std::end(items));
        return set.size() > before;
    }

    template <class Set, class Items>
    static void RemoveAll(Set& set, const Items& items) {
        for (const auto& item : items) set.erase(item);
    }
};

/// Markers for a profiler to hook; they do nothing themselves.
class ProfilerTessel {
public:
    static void BeginSample(std::string_view /*name*/, const Ref<Object>& /*target*/ = nullptr) {}
    static void EndSample() {}
};

}  // namespace Tessel

#pragma once

namespace Tessel {

/// The value under `key`; null when there is none.
template <class Map, class Key>
auto* Lookup(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace Tessel

#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/Error.h"

/// A map that keeps its keys in the order they were added, and gives each a position.
template <class Key, class T, class Hash = std::hash<Key>>
class ListMap {
public:
    ListMap() = default;
    explicit ListMap(std::size_t capacity) {
        keys.reserve(capacity);
        dict.reserve(capacity);
    }

    std::size_t Count() const { return keys.size(); }
    const std::vector<Key>& Keys() const { return keys; }
    const std::vector<T>& Values() const { return values; }

    bool ContainsKey(const Key& key) const { return dict.contains(key); }
    /// -1 for a key that is not there.
    int GetKeyIndex(const Key& key) const {
        const auto found = dict.find(key);
        return found == dict.end() ? -1 : found->second;
    }
    /// The default value for a key that is not there.
    T operator[](const Key& key) const {
        const int index = GetKeyIndex(key);
        return index < 0 ? T() : Vessa::At(values, index);
    }
    bool TryGetValue(const Key& key, T& value) const {
        value = (*this)[key];
        return ContainsKey(key);
    }

    /// Raises an `Error` for a null key, or one that is there already.
    void Add(Key key, T value) {
        if constexpr (requires { key.operator bool(); } || std::is_pointer_v<Key>) {
            if (!key) throw Vessa::Error("Key can not be null.");
        }
        if (!dict.emplace(key, static_cast<int>(keys.size())).second) {
            throw Vessa::Error("An item with the same key has already been added.");
        }
        keys.push_back(std::move(key));
        values.push_back(std::move(value));
    }
    /// Replaces the value in its place, or adds it at the end.
    void Set(Key key, T value) {
        const int index = GetKeyIndex(key);
        if (index < 0) return Add(std::move(key), std::move(value));
        Vessa::At(values, index) = std::move(value);
    }

    /// The later keys move up.
    bool Remove(const Key& key) {
        const int index = GetKeyIndex(key);
        if (index < 0) return false;
        dict.erase(key);
        keys.erase(keys.begin() + index);
        values.erase(values.begin() + index);
        for (auto later = keys.begin() + index; later != keys.end(); ++later) --dict[*later];
        return true;
    }
    void Clear() {
        keys.clear();
        values.clear();
        dict.clear();
    }

private:
    std::vector<Key> keys;
    std::vector<T> values;
    std::unordered_map<Key, int, Hash> dict;
};

#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vocabulary.h"
#include "engine/base/StringMap.h"
#include "engine/base/Text.h"

/// Says which names are the same, by mapping them to one spelling.
using IniComparer = std::string (*)(std::string_view name);
inline constexpr IniComparer kCaseInsensitive = &ToLower;

/// Values by name, in the order in which the names came. A name keeps its first spelling and place, and a reference to
/// a value lasts until that is removed.
template <class T>
class IniMap {
public:
    using Pair = std::pair<std::string, T>;

    explicit IniMap(IniComparer comparer) : comparer_(comparer) {}
    IniMap(const IniMap& other) : IniMap(other, other.comparer_) {}
    IniMap(const IniMap& other, IniComparer comparer) : comparer_(comparer) {
        for (const auto& [name, value] : other) Add(name, value);
    }
    IniMap(IniMap&&) noexcept = default;
    IniMap& operator=(IniMap other) noexcept {
        comparer_ = other.comparer_;
        pairs_.swap(other.pairs_);
        index_.swap(other.index_);
        return *this;
    }

    IniComparer Comparer() const { return comparer_; }
    int Count() const { return static_cast<int>(pairs_.size()); }
    auto begin() const { return pairs_.begin(); }
    auto end() const { return pairs_.end(); }

    /// Null when there is none.
    Pair* Find(std::string_view name) const {
        const auto found = index_.find(comparer_(name));
        return found == index_.end() ? nullptr : &*found->second;
    }
    /// Raises an `Error` for a name that is present.
    Pair& Add(std::string_view name, T value) {
        if (Find(name)) throw Error(Format("An item with the same key has already been added. Key: {0}", name));
        const auto added = pairs_.emplace(pairs_.end(), name, std::move(value));
        index_.emplace(comparer_(name), added);
        return *added;
    }
    bool Remove(std::string_view name) {
        const auto entry = index_.extract(comparer_(name));
        if (entry) pairs_.erase(entry.mapped());
        return !entry.empty();
    }
    void Clear() { *this = IniMap(comparer_); }

private:
    IniComparer comparer_;
    std::list<Pair> pairs_;
    StringMap<typename std::list<Pair>::iterator> index_;
};

#pragma once

#include <span>

#include "packagefs/ini/IniMap.h"
#include "packagefs/ini/IniValue.h"

/// The keys and values of one section. They come in the order of their first appearance; an ordered section can also be
/// searched and rearranged by position.
class IniSection {
public:
    using Pair = IniMap<IniValue>::Pair;

    explicit IniSection(IniComparer comparer = kCaseInsensitive) : values(comparer) {}
    /// An unordered copy.
    IniSection(const IniSection& other, IniComparer comparer) : values(other.values, comparer) {}
    IniSection(std::span<const Pair> pairs, IniComparer comparer = kCaseInsensitive);

    IniComparer Comparer() const { return values.Comparer(); }
    bool Ordered() const { return orderedKeys.has_value(); }
    void SetOrdered(bool ordered);

    int Count() const { return values.Count(); }
    bool ContainsKey(std::string_view key) const { return values.Find(key) != nullptr; }
    /// Null for a missing key.
    const IniValue* TryGetValue(std::string_view key) const;
    /// `IniValue::Default` for a missing key.
    const IniValue& operator[](std::string_view key) const;
    std::vector<Pair> Pairs() const;
    std::vector<std::string> Keys() const;
    /// In the order of first appearance, also when the section is ordered.
    std::vector<IniValue> Values() const;

    void Set(std::string_view key, IniValue value);
    /// Raises an `Error` for a key that is present.
    void Add(std::string_view key, IniValue value);
    bool Remove(std::string_view key);
    /// Only when the value matches too.
    bool Remove(const Pair& pair);
    void Clear();

    // By position. Each raises an `Error` on a section that is not ordered, and for a range outside it.
    /// -1 when the key is not in the range.
    int IndexOf(std::string_view key) const;
    int IndexOf(std::string_view key, int index) const;
    int IndexOf(std::string_view key, int index, int count) const;
    int LastIndexOf(std::string_view key) const;
    int LastIndexOf(std::string_view key, int index) const;
    int LastIndexOf(std::string_view key, int index, int count) const;
    void Insert(int index, std::string_view key, IniValue value);
    void InsertRange(int index, std::span<const Pair> pairs);
    void RemoveAt(int index);
    void RemoveRange(int index, int count);
    void Reverse();
    void Reverse(int index, int count);
    std::vector<IniValue> GetOrderedValues() const;
    const IniValue& operator[](int index) const;
    void Set(int index, IniValue value);

private:
    void RequireOrdered(std::string_view call) const;
    void CheckRange(int index, int count) const;
    const std::string& KeyAt(int index) const;
    int Search(std::string_view key, int index, int count) const;

    IniMap<IniValue> values;
    std::optional<std::vector<std::string>> orderedKeys;
};

#include "packagefs/ini/IniSection.h"

#include <algorithm>

namespace {

[[noreturn]] void ThrowIndexOutside() {
    throw Error("Index must be within the bounds.\nParameter name: index");
}

}  // namespace

IniSection::IniSection(std::span<const Pair> pairs, IniComparer comparer) : values(comparer) {
    for (const auto& [key, value] : pairs) Add(key, value);
}

void IniSection::SetOrdered(bool ordered) {
    if (ordered != Ordered()) orderedKeys = ordered ? std::optional(Keys()) : std::nullopt;
}

const IniValue* IniSection::TryGetValue(std::string_view key) const {
    const Pair* pair = values.Find(key);
    return pair ? &pair->second : nullptr;
}

const IniValue& IniSection::operator[](std::string_view key) const {
    const IniValue* value = TryGetValue(key);
    return value ? *value : IniValue::Default;
}

std::vector<IniSection::Pair> IniSection::Pairs() const {
    std::vector<Pair> pairs;
    for (const std::string& key : Keys()) pairs.emplace_back(key, (*this)[key]);
    return pairs;
}

std::vector<std::string> IniSection::Keys() const {
    if (orderedKeys) return *orderedKeys;
    std::vector<std::string> keys;
    for (const Pair& pair : values) keys.push_back(pair.first);
    return keys;
}

std::vector<IniValue> IniSection::Values() const {
    std::vector<IniValue> list;
    for (const Pair& pair : values) list.push_back(pair.second);
    return list;
}

void IniSection::Set(std::string_view key, IniValue value) {
    if (Pair* pair = values.Find(key)) {
        pair->second = std::move(value);
    } else {
        Add(key, std::move(value));
    }
}

void IniSection::Add(std::string_view key, IniValue value) {
    values.Add(key, std::move(value));
    if (orderedKeys) orderedKeys->emplace_back(key);
}

bool IniSection::Remove(std::string_view key) {
    const Pair* pair = values.Find(key);
    if (!pair) return false;
    const std::string spelling = pair->first;
    if (orderedKeys) std::erase(*orderedKeys, spelling);
    return values.Remove(spelling);
}

bool IniSection::Remove(const Pair& pair) {
    return (*this)[pair.first] == pair.second && Remove(pair.first);
}

void IniSection::Clear() {
    values.Clear();
    if (orderedKeys) orderedKeys->clear();
}

int IniSection::IndexOf(std::string_view key) const {
    RequireOrdered("IndexOf(string)");
    return Search(key, 0, Count());
}

int IniSection::IndexOf(std::string_view key, int index) const {
    RequireOrdered("IndexOf(string, int)");
    return Search(key, index, Count() - index);
}

int IniSection::IndexOf(std::string_view key, int index, int count) const {
    RequireOrdered("IndexOf(string, int, int)");
    return Search(key, index, count);
}

int IniSection::LastIndexOf(std::string_view key) const {
    RequireOrdered("LastIndexOf(string)");
    return Search(key, 0, Count());
}

int IniSection::LastIndexOf(std::string_view key, int index) const {
    RequireOrdered("LastIndexOf(string, int)");
    return Search(key, index, Count() - index);
}

int IniSection::LastIndexOf(std::string_view key, int index, int count) const {
    RequireOrdered("LastIndexOf(string, int, int)");
    return Search(key, index, count);
}

void IniSection::Insert(int index, std::string_view key, IniValue value) {
    RequireOrdered("Insert(int, string, IniValue)");
    CheckRange(index, 0);
    values.Add(key, std::move(value));
    orderedKeys->emplace(orderedKeys->begin() + index, key);
}

void IniSection::InsertRange(int index, std::span<const Pair> pairs) {
    RequireOrdered("InsertRange(int, IEnumerable<KeyValuePair<string, IniValue>>)");
    CheckRange(index, 0);
    for (const auto& [key, value] : pairs) Insert(index++, key, value);
}

void IniSection::RemoveAt(int index) {
    RequireOrdered("RemoveAt(int)");
    CheckRange(index, 0);
    Remove(At(*orderedKeys, index));
}

void IniSection::RemoveRange(int index, int count) {
    RequireOrdered("RemoveRange(int, int)");
    CheckRange(index, count);
    while (count-- > 0) RemoveAt(index);
}

void IniSection::Reverse() {
    RequireOrdered("Reverse()");
    Reverse(0, Count());
}

void IniSection::Reverse(int index, int count) {
    RequireOrdered("Reverse(int, int)");
    CheckRange(index, count);
    std::reverse(orderedKeys->begin() + index, orderedKeys->begin() + index + count);
}

std::vector<IniValue> IniSection::GetOrderedValues() const {
    RequireOrdered("GetOrderedValues()");
    std::vector<IniValue> list;
    for (const std::string& key : *orderedKeys) list.push_back((*this)[key]);
    return list;
}

const IniValue& IniSection::operator[](int index) const {
    return (*this)[KeyAt(index)];
}

void IniSection::Set(int index, IniValue value) {
    Set(KeyAt(index), std::move(value));
}

void IniSection::RequireOrdered(std::string_view call) const {
    if (!Ordered()) throw Error(Format("Cannot call {0} on IniSection: section was not ordered.", call));
}

void IniSection::CheckRange(int index, int count) const {
    if (index < 0 || index > Count()) ThrowIndexOutside();
    if (count < 0) throw Error("Count cannot be less than zero.\nParameter name: count");
    if (count > Count() - index) {
        throw Error(
            "Index and count were out of bounds for the array or count is greater than the number of elements "
            "from index to the end of the source collection.");
    }
}

const std::string& IniSection::KeyAt(int index) const {
    if (!Ordered()) throw Error("Cannot index IniSection using integer key: section was not ordered.");
    if (index < 0 || index >= Count()) ThrowIndexOutside();
    return At(*orderedKeys, index);
}

// A key occurs once, so its first position in a range is also its last.
int IniSection::Search(std::string_view key, int index, int count) const {
    CheckRange(index, count);
    const Pair* pair = values.Find(key);
    for (int i = index; pair && i < index + count; ++i) {
        if (KeyAt(i) == pair->first) return i;
    }
    return -1;
}

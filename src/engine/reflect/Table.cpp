/*
 * Gives scripts list and map access to plain copies and to live containers. Keys from 1 are turned
 * into indexes from 0 in one place, IndexOf, which both kinds of list use. The caller of IndexOf
 * chooses the bound, and a bound one above the length is what allows appending.
 */
#include "engine/reflect/Table.h"

#include <algorithm>
#include <optional>

namespace Vessa {
namespace {

/// The place in a list that a key from 1 to `count` stands for.
std::optional<std::size_t> IndexOf(const Value& key, std::size_t count) {
    if (key.GetKind() != Value::Kind::Integer && key.GetKind() != Value::Kind::Number) return std::nullopt;
    // Key 0 gives -1, which wraps to a huge unsigned index and fails the one comparison below, as
    // other keys under 1 do.
    const auto index = static_cast<std::size_t>(key.AsInteger() - 1);
    return index < count ? std::optional(index) : std::nullopt;
}

std::vector<Table::Entry> Numbered(std::vector<Value> items) {
    std::vector<Table::Entry> entries;
    entries.reserve(items.size());
    for (Value& item : items) entries.push_back({entries.size() + 1, std::move(item)});
    return entries;
}

}  // namespace

std::vector<Value> Table::Items() const {
    std::vector<Value> items;
    for (std::size_t key = 1, length = Length(); key <= length; ++key) items.push_back(Get(key));
    return items;
}

Value TableCopy::Get(const Value& key) const {
    if (const auto index = IndexOf(key, items.size())) return items[*index];
    const auto found = std::ranges::find(entries, key, &Entry::key);
    return found == entries.end() ? Value() : found->value;
}

void TableCopy::Set(const Value& key, const Value& value) {
    // The key may sit among the entries while its value now belongs in the items, so it is dropped
    // first and never held in both.
    std::erase_if(entries, [&](const Entry& entry) { return entry.key == key; });
    // A value may go one past the end, nil may not. With three items, key 4 appends a value, but
    // nil for key 4 changes nothing.
    if (const auto index = IndexOf(key, items.size() + !value.IsNil())) {
        items.resize(std::max(items.size(), *index + 1));
        items[*index] = value;
    } else if (!value.IsNil()) {
        entries.push_back({key, value});
    }
}

std::vector<Table::Entry> TableCopy::Entries() const {
    std::vector<Entry> all = Numbered(items);
    all.insert(all.end(), entries.begin(), entries.end());
    return all;
}

void* TableView::Container() const {
    // An anchor without an object means that there was an owner and it is gone. A view made with
    // no owner has no anchor and passes.
    if (owner_.GetAnchor() && !owner_) throw Error("the owner of this list or map has been destroyed");
    return container_;
}

Value ListView::Get(const Value& key) const {
    const auto index = IndexOf(key, Length());
    return index ? Item(*index) : Value();
}

void ListView::Set(const Value& key, const Value& value) {
    const std::size_t length = Length();
    const auto index = IndexOf(key, length + 1);
    if (!index) ThrowOutOfRange(key.AsInteger(), length);
    // With three items, nil for key 2 is written in place, nil for key 3 removes the last item,
    // and nil for key 4 does nothing.
    if (!value.IsNil() || *index + 1 < length) {
        SetItem(*index, value);
    } else if (*index < length) {
        RemoveLast();
    }
}

std::vector<Table::Entry> ListView::Entries() const {
    return Numbered(Items());
}

}  // namespace Vessa

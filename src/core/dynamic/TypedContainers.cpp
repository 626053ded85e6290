/*
 * Implements the arrays, lists and dictionaries that check what scripts store in them. Items, keys
 * and values pass through `RuntimeType::Checked` on the way in, and searches check their argument
 * likewise, so both sides of a comparison have the same form. Script places count from 1 and are
 * turned into indexes from 0 by `IndexAt`. The destructors hand their contents to one shared
 * `Disposal` instead of destroying them in place.
 */
#include "core/dynamic/TypedContainers.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"

namespace {

/// Drops the contents of dying containers one after another. A script can nest them deeply enough to exhaust the stack
/// if each were destroyed inside the last.
struct Disposal {
    // The outermost call does the work. Destroying a batch can end the life of further containers,
    // whose destructors call `Drop` again; those calls find `running` set, add their contents to
    // `pending` and return, so the stack stays flat however deep the nesting is. Each batch is
    // moved out of `pending` before it is destroyed, which leaves the vector free to grow
    // meanwhile.
    void Drop(std::vector<Value> values) {
        pending.push_back(std::move(values));
        if (std::exchange(running, true)) return;
        while (!pending.empty()) std::exchange(pending, {});
        running = false;
    }

    std::vector<std::vector<Value>> pending;
    bool running = false;
};

// Widened before the subtraction, so that the lowest `int` does not overflow.
std::int64_t IndexAt(const Value& place) {
    return std::int64_t{FromValue<int>(place)} - 1;
}

// Integers and numbers are both hashed as doubles, so 3 and 3.0 get the same hash. Structs all
// share one hash and are told apart by comparison alone.
std::size_t HashOf(const Value& key) {
    switch (key.GetKind()) {
        case Value::Kind::Integer:
        case Value::Kind::Number: return std::hash<double>()(key.AsNumber());
        case Value::Kind::Text: return std::hash<std::string>()(key.AsText());
        default: return std::hash<const void*>()(key.FindStruct() ? nullptr : key.FindObject());
    }
}

}  // namespace

TypedArray::TypedArray(const RuntimeType& itemType, int length) : RuntimeTyped(nullptr), itemType_(itemType) {
    if (length < 0 || length > kMaxLength) throw Error(Format("an array cannot have {0} items", length));
    items_.resize(static_cast<std::size_t>(length));
    // `Default` is called anew for each item, so struct items are created one by one.
    for (Value& item : items_) item = itemType.Default();
}

TypedArray::~TypedArray() {
    Immortal<Disposal>().Drop(std::move(items_));
}

// A place outside the array reads as nil: with three items, places 0 and 4 both do.
Value TypedArray::Get(const Value& key) const {
    const std::int64_t index = IndexAt(key);
    return index >= 0 && index < std::ssize(items_) ? At(items_, index) : Value();
}

void TypedArray::Set(const Value& key, const Value& value) {
    Value item = itemType_.Checked(value);
    At(items_, IndexAt(key)) = std::move(item);
}

std::vector<Table::Entry> TypedArray::Entries() const {
    TableCopy copy;
    copy.items = items_;
    return copy.Entries();
}

// The item is checked first, so 0.1 is found in an array of floats, and an item of a wrong type
// raises an error instead of giving 0.
int TypedArray::IndexOf(const Value& item) const {
    const Value wanted = itemType_.Checked(item);
    const auto found = std::ranges::find(items_, wanted);
    return found == items_.end() ? 0 : static_cast<int>(found - items_.begin()) + 1;
}

void TypedArray::Describe(Type<TypedArray>& type) {
    type.Property("Length", &TypedArray::Length)
        .Property("Count", &TypedArray::Length)
        .Method("IndexOf", &TypedArray::IndexOf)
        .Method("Contains", [](TypedArray& array, const Value& item) { return array.IndexOf(item) > 0; });
}

// With three items, a value at place 4 is appended, nil at place 3 removes the last item, and the
// rest is an ordinary write. Nil at place 4 does nothing.
void TypedList::Set(const Value& key, const Value& value) {
    const std::int64_t fromEnd = std::ssize(items_) - IndexAt(key);
    if (fromEnd == 0) {
        if (!value.IsNil()) Add(value);
    } else if (fromEnd == 1 && value.IsNil()) {
        // On an empty list, place 0 also counts as the last one, and there is nothing to remove.
        if (!items_.empty()) items_.pop_back();
    } else {
        TypedArray::Set(key, value);
    }
}

void TypedList::Insert(int place, const Value& item) {
    Value checked = itemType_.Checked(item);
    // One place past the end is allowed and appends. The item was checked before, so a rejected
    // one leaves the list as it was.
    if (place < 1 || place > std::ssize(items_) + 1) ThrowOutOfRange(place, items_.size());
    items_.insert(items_.begin() + (place - 1), std::move(checked));
}

void TypedList::RemoveAt(int place) {
    if (place < 1 || place > std::ssize(items_)) ThrowOutOfRange(place, items_.size());
    items_.erase(items_.begin() + (place - 1));
}

// Removes the first equal item only.
bool TypedList::Remove(const Value& item) {
    const int place = IndexOf(item);
    if (place > 0) RemoveAt(place);
    return place > 0;
}

void TypedList::Describe(Type<TypedList>& type) {
    type.Method("Add", &TypedList::Add)
        .Method("Insert", &TypedList::Insert)
        .Method("Remove", &TypedList::Remove)
        .Method("RemoveAt", &TypedList::RemoveAt)
        .Method("Clear", [](TypedList& list) { list.items_.clear(); });
}

TypedDictionary::~TypedDictionary() {
    // Values and keys are copied out before the map is cleared, so that clearing does not destroy
    // the last reference to a nested container.
    std::vector<Value> contents = entries_.Values();
    for (const Key& key : entries_.Keys()) contents.push_back(key.value);
    entries_.Clear();
    Immortal<Disposal>().Drop(std::move(contents));
}

// Every access by key goes through here, so stored and sought keys are checked and hashed alike.
// Nil is rejected.
TypedDictionary::Key TypedDictionary::KeyOf(const Value& key) const {
    const Value checked = GetRuntimeType()->GetArguments().front()->Checked(key);
    // A key must equal its own copy, which NaN does not.
    if (checked.IsNil() || !(checked == Value(checked))) key.Reject("a key");
    return {checked, HashOf(checked)};
}

// Nil removes the entry, as in a Lua table, but the key must still be valid.
void TypedDictionary::Set(const Value& key, const Value& value) {
    if (value.IsNil()) {
        entries_.Remove(KeyOf(key));
    } else {
        entries_.Set(KeyOf(key), CheckedValue(value));
    }
}

std::vector<Table::Entry> TypedDictionary::Entries() const {
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < Length(); ++i) entries.push_back({entries_.Keys()[i].value, entries_.Values()[i]});
    return entries;
}

void TypedDictionary::Describe(Type<TypedDictionary>& type) {
    using Self = TypedDictionary;
    type.Property("Count", &Self::Length)
        .Method("Add", [](Self& self, const Value& key,
                          const Value& value) { self.entries_.Add(self.KeyOf(key), self.CheckedValue(value)); })
        .Method("Remove", [](Self& self, const Value& key) { return self.entries_.Remove(self.KeyOf(key)); })
        .Method("ContainsKey", [](Self& self, const Value& key) { return self.entries_.ContainsKey(self.KeyOf(key)); })
        .Method("TryGetValue", [](Self& self, const Value& key,
                                  Value& value) { return self.entries_.TryGetValue(self.KeyOf(key), value); })
        .Method("Clear", [](Self& self) { self.entries_.Clear(); });
}

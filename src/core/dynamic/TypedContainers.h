#pragma once

#include "core/dynamic/RuntimeType.h"
#include "core/pools/ListMap.h"

/// An array whose items all have one type. Scripts index it from 1, and may pass it wherever a list is taken.
class TypedArray : public Table, public RuntimeTyped {
public:
    static constexpr int kMaxLength = 1 << 22;

    TypedArray(const RuntimeType& itemType, int length);
    ~TypedArray() override;

    const RuntimeType& ItemType() const { return itemType_; }

    Value Get(const Value& key) const override;
    void Set(const Value& key, const Value& value) override;
    std::size_t Length() const override { return items_.size(); }
    std::vector<Entry> Entries() const override;

    /// From 1; 0 when it is not there.
    int IndexOf(const Value& item) const;

    static void Describe(Type<TypedArray>& type);

protected:
    explicit TypedArray(const RuntimeType& listType)
        : RuntimeTyped(&listType), itemType_(*listType.GetArguments().front()) {}

    const RuntimeType& itemType_;
    std::vector<Value> items_;
};

/// An array that grows and shrinks, by its methods or by `table.insert` and `table.remove`.
class TypedList final : public TypedArray {
public:
    explicit TypedList(const RuntimeType& listType) : TypedArray(listType) {}

    void Set(const Value& key, const Value& value) override;

    void Add(const Value& item) { items_.push_back(itemType_.Checked(item)); }
    void Insert(int place, const Value& item);
    void RemoveAt(int place);
    bool Remove(const Value& item);

    static void Describe(Type<TypedList>& type);
};

/// A map whose keys and values have one type each. It keeps its keys in the order they were added.
class TypedDictionary final : public Table, public RuntimeTyped {
public:
    explicit TypedDictionary(const RuntimeType& dictionaryType) : RuntimeTyped(&dictionaryType) {}
    ~TypedDictionary() override;

    Value Get(const Value& key) const override { return entries_[KeyOf(key)]; }
    void Set(const Value& key, const Value& value) override;
    std::size_t Length() const override { return entries_.Count(); }
    std::vector<Entry> Entries() const override;

    static void Describe(Type<TypedDictionary>& type);

private:
    /// It keeps its hash, which could not be taken again once the key's object is destroyed.
    struct Key {
        Value value;
        std::size_t hash;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return key.hash; }
    };

    Key KeyOf(const Value& key) const;
    Value CheckedValue(const Value& value) const { return GetRuntimeType()->GetArguments().back()->Checked(value); }

    ListMap<Key, Value, KeyHash> entries_;
};

#pragma once

#include <vector>

#include "engine/reflect/Value.h"

namespace Vessa {

/// Values by key: a script's table, a view of an object's list or map, or a plain copy. A list's keys run from 1.
/// Take a `Ref<Table>` where a script supplies an interface.
class Table : public Shared {
public:
    struct Entry {
        Value key;
        Value value;
    };

    /// Nil for a key that is not there.
    virtual Value Get(const Value& key) const = 0;
    /// Nil removes the key.
    virtual void Set(const Value& key, const Value& value) = 0;
    virtual std::size_t Length() const = 0;
    virtual std::vector<Entry> Entries() const = 0;

    /// The values of the keys 1 to `Length()`.
    virtual std::vector<Value> Items() const;
};

/// A list or map that was handed over by value. A script receives it as a table of its own.
class TableCopy final : public Table {
public:
    std::vector<Value> items;
    std::vector<Entry> entries;

    Value Get(const Value& key) const override;
    void Set(const Value& key, const Value& value) override;
    std::size_t Length() const override { return items.size(); }
    std::vector<Entry> Entries() const override;
};

/// A live view of a container. It raises an `Error` once the container's owner is gone.
class TableView : public Table {
protected:
    /// `owner` is null for a class-level container.
    TableView(void* container, Shared* owner) : container_(container), owner_(owner) {}

    void* Container() const;

private:
    void* container_;
    Ref<Shared> owner_;
};

/// Writing one past the end appends and writing nil to the end removes, so `table.insert` and `table.remove` work.
class ListView : public TableView {
public:
    Value Get(const Value& key) const final;
    void Set(const Value& key, const Value& value) final;
    std::vector<Entry> Entries() const final;

protected:
    using TableView::TableView;

    virtual Value Item(std::size_t index) const = 0;
    /// `index` may be the length.
    virtual void SetItem(std::size_t index, const Value& value) = 0;
    virtual void RemoveLast() = 0;
};

}  // namespace Vessa

/*
 * Converts between C++ types and the `Value` that scripts work with. `ToValue` and `FromValue`
 * pick a `Convert` specialization at compile time, and containers apply the same pair to their
 * items, so nested types work without further code. Structs and containers cross as copies, while
 * objects derived from `Shared` cross as handles to the same object. `Owned` is the other way for
 * containers: it gives a live view that writes through to the C++ container and is tied to the
 * object holding it.
 */
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/base/Bytes.h"
#include "engine/reflect/Shape.h"
#include "engine/reflect/Table.h"
#include "engine/reflect/TypeOf.h"

namespace Vessa {

/// How a C++ type crosses as a `Value`: its `shape`, `From` and `To`; and `Owned`, where what an object hands out stays
/// tied to that object. This primary form serves every copyable struct.
template <class T>
struct Convert;

template <class T>
Value ToValue(const T& value) {
    return Convert<T>::To(value);
}

/// Raises a `ConversionError` when the value does not serve.
template <class T>
T FromValue(const Value& value) {
    return Convert<T>::From(value);
}

// Holds a struct that cannot lie inside a `Value` itself. `Copy` makes a new box with its own
// content, so a change to one does not show in the other.
template <class T>
class Boxed final : public Box {
public:
    explicit Boxed(T content) : content_(std::move(content)) {}

    const TypeInfo& ContentType() const override { return TypeOf<T>(); }
    void* Content() override { return &content_; }
    Ref<Box> Copy() const override { return New<Boxed>(content_); }

private:
    T content_;
};

template <class T>
struct Convert {
    static constexpr Shape shape{Shape::Kind::Struct, &typeid(T)};

    static T From(const Value& value) {
        // `AsStruct` gets this as spare room, so it has to live until the return has copied the
        // result. It also means that `T` needs a default constructor.
        T spare{};
        return *static_cast<const T*>(value.AsStruct(TypeOf<T>(), &spare));
    }
    static Value To(const T& value) {
        // Only a type that may be copied byte by byte, and is small enough, goes inline. A struct
        // with a `std::string` member is boxed whatever its size.
        if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= Value::kInlineSize) {
            return Value::OfStruct(TypeOf<T>(), &value, sizeof(T));
        } else {
            return New<Boxed<T>>(value);
        }
    }
};

template <>
struct Convert<Value> {
    static constexpr Shape shape{Shape::Kind::Any, &typeid(Value), true};
    // Returns its argument without a copy, so the result lives no longer than the value passed in.
    static const Value& From(const Value& value) { return value; }
    static Value To(const Value& value) { return value; }
};

template <>
struct Convert<Rest> {
    static constexpr Shape shape{Shape::Kind::Rest, &typeid(Rest), true};
    // The value must hold a `TableCopy`, whose items become the rest arguments.
    static Rest From(const Value& value) { return {value.Find<TableCopy>()->items}; }
};

// `bool` is an integral type as well; this full specialization takes precedence over the integer
// form below.
template <>
struct Convert<bool> {
    static constexpr Shape shape{Shape::Kind::Bool, &typeid(bool)};
    static bool From(const Value& value) { return value.AsBool(); }
    static Value To(bool value) { return value; }
};

/// 64-bit unsigned numbers keep their bits; narrower types take only what fits.
template <std::integral T>
struct Convert<T> {
    static constexpr Shape shape{Shape::Kind::Integer, &typeid(T)};
    static T From(const Value& value) {
        const std::int64_t number = value.AsInteger();
        // The number must survive the trip to `T` and back. For `std::uint8_t`, 300 becomes 44 and
        // is rejected, and -1 becomes 255 and is rejected. For `std::uint64_t`, -1 becomes the
        // largest value and returns as -1, so it passes.
        if (static_cast<std::int64_t>(static_cast<T>(number)) != number) value.Reject("an integer in range");
        return static_cast<T>(number);
    }
    static Value To(T value) { return value; }
};

template <std::floating_point T>
struct Convert<T> {
    static constexpr Shape shape{Shape::Kind::Number, &typeid(T)};
    // Unlike integers, a number that `float` cannot hold exactly is rounded, not rejected: 0.1
    // becomes the nearest `float`.
    static T From(const Value& value) { return static_cast<T>(value.AsNumber()); }
    static Value To(T value) { return static_cast<double>(value); }
};

/// Any integer is taken, listed or not: never index with an enumeration unchecked.
template <class T>
requires std::is_enum_v<T>
struct Convert<T> {
    static constexpr Shape shape{Shape::Kind::Enum, &typeid(T)};
    // Only the range of the underlying type is checked. With `std::uint8_t` underneath, 200 passes
    // even if no enumerator has it, and 256 is rejected.
    static T From(const Value& value) { return static_cast<T>(FromValue<std::underlying_type_t<T>>(value)); }
    static Value To(T value) { return static_cast<std::int64_t>(value); }
};

struct ConvertText {
    static constexpr Shape shape{Shape::Kind::Text, &typeid(std::string)};
    // Refers to the text inside the value. A `std::string_view` made from it is valid only as long
    // as that text is.
    static const std::string& From(const Value& value) { return value.AsText(); }
    static Value To(std::string_view text) { return text; }
};
template <>
struct Convert<std::string> : ConvertText {};
template <>
struct Convert<std::string_view> : ConvertText {};
// Without this, `const char*` would match the `T*` form below and be taken for an object. The
// pointer must not be null, because its length is measured.
template <>
struct Convert<const char*> : ConvertText {};
// Serves string literals: `ToValue("abc")` deduces `char[4]`, and the text ends before the closing
// zero.
template <std::size_t N>
struct Convert<char[N]> : ConvertText {};

template <>
struct Convert<ByteSpan> : ConvertText {
    // Bytes travel as text. This form only views the value's text; `Bytes` below makes its own
    // copy and may be kept.
    static ByteSpan From(const Value& value) { return AsBytes(value.AsText()); }
    static Value To(ByteSpan bytes) { return AsText(bytes); }
};
template <>
struct Convert<Bytes> : Convert<ByteSpan> {
    static Bytes From(const Value& value) { return ToBytes(value.AsText()); }
};

template <class T>
struct Convert<std::optional<T>> {
    // The shape is that of `T` with the third field set to true, as in the other forms that accept
    // nil.
    static constexpr Shape shape{Convert<T>::shape.kind, Convert<T>::shape.cppType, true, Convert<T>::shape.element,
                                 Convert<T>::shape.key};
    static std::optional<T> From(const Value& value) {
        // Nil is settled before `T` is asked, so even for a `T` that accepts nil itself the result
        // is an empty optional.
        return value.IsNil() ? std::nullopt : std::optional<T>(FromValue<T>(value));
    }
    static Value To(const std::optional<T>& value) { return value ? ToValue(*value) : Value(); }
};

/// A reference demands a live object; a handle or a pointer also takes nil.
template <std::derived_from<Shared> T>
struct Convert<T> {
    static constexpr Shape shape{Shape::Kind::Object, &typeid(T)};
    static T& From(const Value& value) { return static_cast<T&>(value.AsObject(TypeOf<T>())); }
    // Goes through the object's anchor to a handle on the same object, so nothing is copied and
    // changes are seen on both sides.
    static Value To(const T& object) { return Ref<Shared>::FromAnchor(&object.GetAnchor()); }
};

template <class T>
struct Convert<T*> {
    using Plain = std::remove_const_t<T>;
    static constexpr Shape shape{Shape::Kind::Object, &typeid(T), true};
    // `Plain` drops the `const`, so a `const T*` finds the object form too. Nil gives a null
    // pointer, while an object of an unsuitable type is still refused there.
    static T* From(const Value& value) { return value.IsNil() ? nullptr : &Convert<Plain>::From(value); }
    static Value To(const T* object) { return object ? Convert<Plain>::To(*object) : Value(); }
};

template <class T>
struct Convert<Ref<T>> : Convert<T*> {
    static Ref<T> From(const Value& value) { return Convert<T*>::From(value); }
    static Value To(const Ref<T>& handle) { return handle; }
};

// Reads and writes the C++ list in place. Indexes here count from 0.
template <class List>
class ViewOfList final : public ListView {
public:
    ViewOfList(List& list, Shared* owner) : ListView(&list, owner) {}
    std::size_t Length() const override { return Viewed().size(); }

private:
    using Element = typename List::value_type;

    /// A fixed-size array neither grows nor shrinks.
    static constexpr bool kGrows = requires(List list) { list.pop_back(); };

    List& Viewed() const { return *static_cast<List*>(Container()); }
    Value Item(std::size_t index) const override { return ToValue<Element>(Viewed()[index]); }
    void RemoveLast() override {
        if constexpr (kGrows) {
            // The list must have an item. `if constexpr` keeps this line out for `std::array`,
            // which has no `pop_back` and would not compile.
            Viewed().pop_back();
        } else {
            throw Error("this list has a fixed length and cannot lose an item");
        }
    }
    void SetItem(std::size_t index, const Value& value) override {
        Element item = FromValue<Element>(value);  // May run a script, so the list is looked at afterwards.
        if (index < Length()) {
            Viewed()[index] = std::move(item);
        } else if constexpr (kGrows) {
            // The index just past the end appends: with three items, index 3 creates the fourth.
            Viewed().push_back(std::move(item));
        } else {
            // The error counts from 1, so index 3 in a list of three is reported as position 4.
            ThrowOutOfRange(static_cast<std::int64_t>(index) + 1, Length());
        }
    }
};

template <class T>
struct Convert<std::vector<T>> {
    static constexpr Shape shape{Shape::Kind::List, &typeid(std::vector<T>), false, &Convert<T>::shape};

    static std::vector<T> From(const Value& value) {
        std::vector<T> list;
        // Nil reads as an empty list. An item that does not convert raises an error, so no partly
        // filled list gets out.
        if (value.IsNil()) return list;
        for (const Value& item : Convert<Table>::From(value).Items()) list.push_back(FromValue<T>(item));
        return list;
    }
    static Value To(const std::vector<T>& list) {
        const auto copy = New<TableCopy>();
        for (const auto& item : list) copy->items.push_back(ToValue<T>(item));
        return copy;
    }
    static Value Owned(std::vector<T>& list, Shared* owner) { return New<ViewOfList<std::vector<T>>>(list, owner); }
};

/// Crosses as a list of exactly `N` items.
template <class T, std::size_t N>
struct Convert<std::array<T, N>> {
    static constexpr Shape shape{Shape::Kind::List, &typeid(std::array<T, N>), false, &Convert<T>::shape};

    static std::array<T, N> From(const Value& value) {
        const std::vector<Value> items = Convert<Table>::From(value).Items();
        // The length is checked before any item is converted. Nil is no empty list here:
        // `Convert<Table>` demands an object.
        if (items.size() != N) throw ConversionError("a list of " + std::to_string(N) + " items is needed");
        std::array<T, N> array;
        for (std::size_t i = 0; i < N; ++i) array[i] = FromValue<T>(items[i]);
        return array;
    }
    static Value To(const std::array<T, N>& array) {
        const auto copy = New<TableCopy>();
        for (const auto& item : array) copy->items.push_back(ToValue<T>(item));
        return copy;
    }
    static Value Owned(std::array<T, N>& array, Shared* owner) {
        return New<ViewOfList<std::array<T, N>>>(array, owner);
    }
};

// Reads and writes the C++ map in place, with keys converted to the map's own key type on each
// access.
template <class Map>
class ViewOfMap final : public TableView {
public:
    ViewOfMap(Map& map, Shared* owner) : TableView(&map, owner) {}

    std::size_t Length() const override { return Viewed().size(); }
    // Copies the whole map on each call. A loop over the result is therefore not disturbed when
    // entries are added or erased meanwhile.
    std::vector<Entry> Entries() const override { return ToValue(Viewed()).template Find<TableCopy>()->entries; }
    Value Get(const Value& key) const override {
        const Key wanted = FromValue<Key>(key);
        const auto found = Viewed().find(wanted);
        return found == Viewed().end() ? Value() : ToValue(found->second);
    }
    void Set(const Value& key, const Value& value) override {
        const Key wanted = FromValue<Key>(key);
        // As in a script table, storing nil removes the entry; for a key that is not there it does
        // nothing.
        if (value.IsNil()) {
            Viewed().erase(wanted);
        } else {
            // The right side of an assignment is evaluated first. A value that fails to convert
            // thus leaves no empty entry behind, and the map is looked up only after the
            // conversion, which may run a script.
            Viewed()[wanted] = FromValue<typename Map::mapped_type>(value);
        }
    }

private:
    using Key = typename Map::key_type;

    Map& Viewed() const { return *static_cast<Map*>(Container()); }
};

// Any type with a `mapped_type` counts as a map, ordered or not. Classes derived from `Shared` are
// excluded, so that they keep crossing as objects.
template <class Map>
requires requires {
    typename Map::mapped_type;
} &&(!std::derived_from<Map, Shared>)struct Convert<Map> {
    using Key = typename Map::key_type;
    using Element = typename Map::mapped_type;
    static constexpr Shape shape{Shape::Kind::Map, &typeid(Map), false, &Convert<Element>::shape, &Convert<Key>::shape};

    static Map From(const Value& value) {
        Map map;
        if (value.IsNil()) return map;
        // Different script keys may convert to equal C++ keys; the entry that comes last then
        // wins.
        for (const auto& [key, item] : Convert<Table>::From(value).Entries())
            map[FromValue<Key>(key)] = FromValue<Element>(item);
        return map;
    }
    static Value To(const Map& map) {
        const auto copy = New<TableCopy>();
        for (const auto& [key, item] : map) copy->entries.push_back({ToValue<Key>(key), ToValue<Element>(item)});
        return copy;
    }
    // The view refers to `map` itself, so `owner` has to be the object that keeps this map alive.
    static Value Owned(Map& map, Shared* owner) { return New<ViewOfMap<Map>>(map, owner); }
};

}  // namespace Vessa

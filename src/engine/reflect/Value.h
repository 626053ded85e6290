#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/object/Ref.h"

namespace Vessa {

/// Anything that can cross between compiled code and a script or a template. Tables, functions and types are objects
/// (`Table`, `Callable`, `TypeInfo`). `ToValue` and `FromValue` (Convert.h) go to and from C++ types.
class Value {
public:
    enum class Kind : std::uint8_t { Nil, Bool, Integer, Number, Struct, Text, Object };

    /// A struct that is trivially copyable and this small lies in the value itself; others lie in a `Box`.
    static constexpr std::size_t kInlineSize = 16;

    Value() {}
    template <std::same_as<bool> T>
    Value(T value) : kind_(Kind::Bool), integer_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T value)
        : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
    Value(double value) : kind_(Kind::Number), number_(value) {}
    Value(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : Value(std::string(text)) {}
    /// Nil for an empty handle.
    template <class T>
    Value(const Ref<T>& object) : Value(object ? OfAnchor(*object.GetAnchor()) : Value()) {}

    /// Keeps a destroyed object apart from nil.
    static Value OfAnchor(Anchor& anchor);
    static Value OfStruct(const TypeInfo& type, const void* data, std::size_t size);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value() {
        if (kind_ >= Kind::Text) Reset();
    }

    Kind GetKind() const { return kind_; }
    bool IsNil() const { return kind_ == Kind::Nil; }
    bool IsDestroyed() const { return kind_ == Kind::Object && !object_; }
    /// The type of an object or a struct; `bool`, `std::int64_t`, `double` or `std::string`; null for nil and for a
    /// destroyed object.
    const TypeInfo* GetType() const;

    // Each raises a `ConversionError` for a value of another kind.
    bool AsBool() const {
        if (kind_ != Kind::Bool) Reject("a boolean");
        return integer_ != 0;
    }
    /// Takes a whole number in either form.
    std::int64_t AsInteger() const { return kind_ == Kind::Integer ? integer_ : WholeNumber(); }
    double AsNumber() const {
        if (kind_ == Kind::Number) return number_;
        if (kind_ != Kind::Integer) Reject("a number");
        return static_cast<double>(integer_);
    }
    /// Nil is the empty text.
    const std::string& AsText() const;
    Shared& AsObject(const TypeInfo& type) const;
    /// A struct of that type; a table is read into `spare` field by field.
    const void* AsStruct(const TypeInfo& type, void* spare) const;

    /// Null unless this is a live object.
    Shared* FindObject() const { return kind_ == Kind::Object ? object_.Get() : nullptr; }
    template <class T>
    Ref<T> Find() const {
        return dynamic_cast<T*>(FindObject());
    }
    /// Null unless this is a struct, inline or boxed.
    void* FindStruct() const;

    std::string ToString() const;
    FormatArgument ToFormatArgument() const;
    /// Objects by identity, everything else by content.
    bool operator==(const Value& other) const;

    [[noreturn]] void Reject(std::string_view expected) const;

private:
    struct InlineStruct {
        const TypeInfo* type;
        alignas(8) mutable unsigned char data[kInlineSize];
    };

    void Reset();
    std::int64_t WholeNumber() const;

    Kind kind_ = Kind::Nil;
    union {
        std::int64_t integer_;
        double number_;
        InlineStruct struct_;
        std::string text_;
        Ref<Shared> object_;
    };
};

/// A value was not of the kind that was asked for.
class ConversionError : public Error {
public:
    using Error::Error;
};

/// As a method's last parameter: all the remaining arguments.
struct Rest {
    std::vector<Value> values;

    /// `pattern` with its "{0}" places filled from the values.
    std::string FormatInto(std::string_view pattern) const;
};

/// Holds a copy of a struct that is too large, or too involved, to lie in a `Value`.
class Box : public Shared {
public:
    virtual const TypeInfo& ContentType() const = 0;
    virtual void* Content() = 0;
    virtual Ref<Box> Copy() const = 0;
};

}  // namespace Vessa

/*
 * Implements a tagged union that carries numbers, texts, structs and objects between C++ and
 * scripts. `kind_` says which union member is alive, and copying, moving and `Reset` keep the two
 * in step. A struct lies either inline or in a `Box`, and `GetType` and `FindStruct` hide the
 * difference from the conversions, comparison and text output built on them. Conversions that fail
 * end in `Reject`, which throws a `ConversionError`.
 */
#include "engine/reflect/Value.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/ScopeExit.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/TypeInfo.h"

namespace Vessa {
namespace {

/// What a value is, never what it holds: that may be a secret.
std::string KindOf(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Nil: return "nil";
        case Value::Kind::Bool: return "a boolean";
        case Value::Kind::Integer: return "an integer";
        case Value::Kind::Number: return "a number";
        case Value::Kind::Text: return "a text";
        case Value::Kind::Struct:
        case Value::Kind::Object: break;
    }
    // Has to come before the last line, where `GetType` would give null for a destroyed object.
    if (value.IsDestroyed()) return "a destroyed object";
    if (value.Find<Callable>()) return "a function";
    return value.Find<Table>() ? "a table" : value.GetType()->Name();
}

// Every key must be a text that names a writable script field. Fields that the table leaves out
// keep what `data` held, and those read before a bad key stay written.
void ReadFields(const Table& table, const TypeInfo& type, void* data) {
    constexpr int kMaxNesting = 32;  // A table may contain itself.
    static int nesting = 0;
    // Set up before the count goes up, so that the throw below also takes its level back. Level 32
    // still passes and level 33 throws.
    const ScopeExit leave([] { --nesting; });
    if (++nesting > kMaxNesting) throw ConversionError("a table is nested too deeply");

    Target target;
    // `owner` stays null, because `data` is a bare struct and no object.
    target.address = data;
    for (const auto& [key, value] : table.Entries()) {
        const Member* member = key.GetKind() == Value::Kind::Text ? type.FindMember(key.AsText()) : nullptr;
        if (!member || !member->IsWritable() || !member->Allows(Script) || member->Allows(ReadOnly)) {
            throw ConversionError(Format("{0} has no field '{1}'", type.Name(), key));
        }
        member->Set(target, value);
    }
}

}  // namespace

Value Value::OfAnchor(Anchor& anchor) {
    Value value;
    value.kind_ = Kind::Object;
    // No `Ref` lives in the union yet, so one is constructed; assigning would treat raw bytes as
    // an existing handle.
    std::construct_at(&value.object_, Ref<Shared>::FromAnchor(&anchor));
    return value;
}

// Copies raw bytes into the value, so the struct must be trivially copyable and `size` at most
// `kInlineSize`.
Value Value::OfStruct(const TypeInfo& type, const void* data, std::size_t size) {
    Value value;
    value.kind_ = Kind::Struct;
    value.struct_ = {&type, {}};
    std::memcpy(value.struct_.data, data, size);
    return value;
}

Value::Value(const Value& other) : kind_(other.kind_) {
    switch (kind_) {
        case Kind::Nil: break;
        case Kind::Bool:
        case Kind::Integer: integer_ = other.integer_; break;
        case Kind::Number: number_ = other.number_; break;
        case Kind::Struct: struct_ = other.struct_; break;
        // Text and handle have constructors of their own to run; the plain kinds above can just be
        // assigned.
        case Kind::Text: std::construct_at(&text_, other.text_); break;
        case Kind::Object: std::construct_at(&object_, other.object_); break;
    }
}

Value::Value(Value&& other) noexcept : kind_(other.kind_) {
    switch (kind_) {
        case Kind::Nil: break;
        case Kind::Bool:
        case Kind::Integer: integer_ = other.integer_; break;
        case Kind::Number: number_ = other.number_; break;
        case Kind::Struct: struct_ = other.struct_; break;
        case Kind::Text: std::construct_at(&text_, std::move(other.text_)); break;
        case Kind::Object: std::construct_at(&object_, std::move(other.object_)); break;
    }
    // Destroys the emptied text or handle and leaves `other` as nil, not as a value of its former
    // kind.
    other.Reset();
}

// The parameter is already a separate copy, so `v = v` works although the old content is destroyed
// first. After `Reset` nothing is alive in the union, and a new value can be constructed in place.
Value& Value::operator=(Value other) noexcept {
    Reset();
    std::construct_at(this, std::move(other));
    return *this;
}

void Value::Reset() {
    // The kind becomes nil before anything is destroyed, so the value no longer claims that
    // content if its destruction leads back here.
    const Kind kind = std::exchange(kind_, Kind::Nil);
    if (kind == Kind::Text) std::destroy_at(&text_);
    if (kind == Kind::Object) std::destroy_at(&object_);
}

const TypeInfo* Value::GetType() const {
    switch (kind_) {
        case Kind::Nil: return nullptr;
        case Kind::Bool: return &TypeOf<bool>();
        case Kind::Integer: return &TypeOf<std::int64_t>();
        case Kind::Number: return &TypeOf<double>();
        case Kind::Text: return &TypeOf<std::string>();
        case Kind::Struct: return struct_.type;
        case Kind::Object: break;
    }
    if (!object_) return nullptr;
    const TypeInfo& type = object_->GetType();
    // A box reports what it holds. Only a type whose direct base is `Box` counts as one.
    return type.Base() == &TypeOf<Box>() ? &static_cast<Box&>(*object_).ContentType() : &type;
}

std::int64_t Value::WholeNumber() const {
    // 3.0 gives 3, while 2.5 fails the floor test and NaN fails it by being unequal to itself. The
    // upper bound is excluded because 2^63 does not fit an `std::int64_t`, whereas -2^63 does.
    if (kind_ != Kind::Number || std::floor(number_) != number_ || number_ < -0x1p63 || number_ >= 0x1p63) {
        Reject("an integer");
    }
    return static_cast<std::int64_t>(number_);
}

const std::string& Value::AsText() const {
    // The result is a reference, so the empty text for nil has to outlive the call.
    static const std::string kEmpty;
    if (kind_ == Kind::Text) return text_;
    if (kind_ != Kind::Nil) Reject("a text");
    return kEmpty;
}

Shared& Value::AsObject(const TypeInfo& type) const {
    Shared* object = FindObject();
    if (object && object->GetType().IsA(type)) return *object;
    // These types are reported in plain words instead of their class names. Nil and destroyed
    // objects end here too.
    if (&type == &TypeOf<Callable>()) Reject("a function");
    if (&type == &TypeOf<TypeInfo>()) Reject("a class");
    Reject(&type == &TypeOf<Table>() ? "a table" : type.Name());
}

const void* Value::AsStruct(const TypeInfo& type, void* spare) const {
    // Each type has a single `TypeInfo`, so comparing addresses is enough; a struct of a derived
    // type does not match. The pointer leads into this value or its box, while a table's fields
    // end up in `spare`, which must already hold a struct of that type.
    if (GetType() == &type) return FindStruct();
    const Ref<Table> table = Find<Table>();
    if (!table) Reject(type.Name());
    ReadFields(*table, type, spare);
    return spare;
}

void* Value::FindStruct() const {
    // The bytes are mutable, so even a const value hands out a pointer through which its struct
    // can be changed in place.
    if (kind_ == Kind::Struct) return struct_.data;
    Shared* object = FindObject();
    return object && object->GetType().Base() == &TypeOf<Box>() ? static_cast<Box*>(object)->Content() : nullptr;
}

std::string Value::ToString() const {
    // Comes before the object test, since a boxed struct is of kind `Object` too.
    if (const void* data = FindStruct()) return GetType()->StructText(data);
    // A destroyed object reads "null", whereas nil gives an empty text.
    if (kind_ == Kind::Object) return object_ ? object_->ToString() : "null";
    return ToText(ToFormatArgument());
}

FormatArgument Value::ToFormatArgument() const {
    switch (kind_) {
        case Kind::Nil: return "";
        case Kind::Bool: return integer_ != 0;
        case Kind::Integer: return integer_;
        case Kind::Number: return number_;
        case Kind::Text: return text_;
        case Kind::Struct:
        case Kind::Object: break;
    }
    // Only structs and objects get here, and `ToString` handles both without calling back, so the
    // two methods cannot loop.
    return ToString();
}

bool Value::operator==(const Value& other) const {
    // Boxed structs are compared by content here, before the switch would compare them by
    // identity. Equal types ensure that `other` has a struct as well.
    if (const void* data = FindStruct()) {
        return GetType() == other.GetType() && GetType()->StructsEqual(data, other.FindStruct());
    }
    const auto isNumber = [](Kind kind) { return kind == Kind::Integer || kind == Kind::Number; };
    // The integer 2 equals the number 2.0. Two integers skip this and are compared exactly,
    // without passing through `double`.
    if (kind_ != other.kind_) return isNumber(kind_) && isNumber(other.kind_) && AsNumber() == other.AsNumber();
    switch (kind_) {
        case Kind::Bool:
        case Kind::Integer: return integer_ == other.integer_;
        case Kind::Number: return number_ == other.number_;
        case Kind::Text: return text_ == other.text_;
        case Kind::Object: return object_ == other.object_;
        // Only nil is left, as structs returned above.
        default: return true;
    }
}

void Value::Reject(std::string_view expected) const {
    // Gives messages such as "expected a number, got a text".
    throw ConversionError(Format("expected {0}, got {1}", expected, KindOf(*this)));
}

std::string Rest::FormatInto(std::string_view pattern) const {
    std::vector<FormatArgument> arguments;
    arguments.reserve(values.size());
    // Numbers and booleans are passed on as such; structs and objects arrive as their text.
    for (const Value& value : values) arguments.push_back(value.ToFormatArgument());
    return FormatList(pattern, arguments);
}

}  // namespace Vessa

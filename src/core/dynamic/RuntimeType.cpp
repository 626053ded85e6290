/*
 * Keeps one shared object for each type that scripts name and fits script values to those types.
 * `Of` and `Make` look a type up in one table and create it on first request, so the rest of the
 * code can compare types by address. `Default`, `Checked`, `Converted` and `Matches` first reduce
 * the type to its kind. `Converted` is the lenient way in: it turns numbers, booleans and texts
 * into each other and, for integers and numbers, passes the result on to the strict `Checked`.
 */
#include "core/dynamic/RuntimeType.h"

#include <cmath>
#include <map>

#include "core/dynamic/TypedCallback.h"
#include "engine/base/Immortal.h"
#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

namespace {

using Kind = Shape::Kind;

/// Types nest, and their names can double with each step.
constexpr std::size_t kMaxNameLength = 2000;

// The stored pointers are never deleted, since callers keep plain references to the types. A built
// type is found by the addresses of its arguments, which works because those are shared objects
// too.
struct KnownTypes {
    std::map<const TypeInfo*, const RuntimeType*> plain;
    std::map<std::pair<RuntimeType::Family, RuntimeType::Arguments>, const RuntimeType*> built;
};

// A family without arguments gives its bare name, and one with two gives the form `Action<A,B>`.
// The names must stay in the order of the `Family` values, which index them.
std::string NameOf(RuntimeType::Family family, const RuntimeType::Arguments& arguments) {
    constexpr std::string_view kFamilies[] = {"", "List", "Dictionary", "Action", "Callback"};
    std::vector<std::string> names;
    for (const RuntimeType* argument : arguments) names.push_back(argument->ToString());
    std::string name(At(kFamilies, static_cast<int>(family)));
    if (!names.empty()) name += "<" + Join(names, ",") + ">";
    // When this throws inside `Make`, the table entry stays null, so a later request for the same
    // type tries again and fails in the same way.
    if (name.size() > kMaxNameLength) throw Error("the type is nested too deeply");
    return name;
}

// Null for a value without an object, for an object of an ordinary class, and for a `TypedArray`,
// which carries no runtime type.
const RuntimeType* RuntimeTypeOf(const Value& value) {
    const auto* typed = dynamic_cast<const RuntimeTyped*>(value.FindObject());
    return typed ? typed->GetRuntimeType() : nullptr;
}

// Converts the value only for the listed type that equals `type`, and drops the result: the
// conversion is run just for the error it may raise. A type outside the list is not tested here.
template <class... Integers>
void CheckRange(const TypeInfo& type, const Value& value) {
    ((&type == &TypeOf<Integers>() ? void(FromValue<Integers>(value)) : void()), ...);
}

template <class T>
T Parsed(const Value& value, const std::optional<T>& parsed, std::string_view expected) {
    // `Reject` has to throw, because the next line reads the optional without another test.
    if (!parsed) value.Reject(expected);
    return *parsed;
}

// True counts as 1 and false as 0, and a text has to parse as a number.
double ToNumber(const Value& value) {
    if (value.GetKind() == Value::Kind::Bool) return value.AsBool() ? 1 : 0;
    if (value.GetKind() == Value::Kind::Text) return Parsed(value, ParseDouble(value.AsText()), "a number");
    return value.AsNumber();
}

}  // namespace

const RuntimeType& RuntimeType::Of(const TypeInfo& type) {
    // The reference points into the map, so the assignment below also fills the entry.
    const RuntimeType*& known = Immortal<KnownTypes>().plain[&type];
    if (!known) known = new RuntimeType(Family::Plain, &type, {}, type.Name());
    return *known;
}

// A built type is tried first; anything else has to convert to a described class.
const RuntimeType& RuntimeType::Of(const Value& type) {
    const Ref<RuntimeType> built = type.Find<RuntimeType>();
    return built ? *built : Of(Convert<TypeInfo>::From(type));
}

const RuntimeType& RuntimeType::Make(Family family, Arguments arguments) {
    const RuntimeType*& known = Immortal<KnownTypes>().built[{family, arguments}];
    if (!known) known = new RuntimeType(family, nullptr, arguments, NameOf(family, arguments));
    return *known;
}

// Callbacks are tested first, because they have no plain class either and would otherwise be taken
// for maps. A class without a shape counts as an object.
Kind RuntimeType::GetKind() const {
    if (IsCallback()) return Kind::Callback;
    if (!plain_) return family_ == Family::List ? Kind::List : Kind::Map;
    return plain_->GetShape() ? plain_->GetShape()->kind : Kind::Object;
}

Value RuntimeType::Default() const {
    switch (GetKind()) {
        case Kind::Enum: return 0;
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Number:
        case Kind::Struct: return plain_->Create();
        default: return {};
    }
}

// The range test works on the narrow type, but the value returned is the full integer.
Value RuntimeType::CheckedInteger(const Value& value) const {
    CheckRange<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, char16_t, std::int32_t, std::uint32_t>(*plain_,
                                                                                                              value);
    return value.AsInteger();
}

Value RuntimeType::Checked(const Value& value) const {
    switch (GetKind()) {
        case Kind::Any: return value;
        case Kind::Bool: return value.AsBool();
        case Kind::Integer:
        case Kind::Enum: return CheckedInteger(value);
        // A float goes through single precision, so 0.1 is stored as the nearest float and later
        // compares equal to another 0.1 checked the same way.
        case Kind::Number: return plain_ == &TypeOf<float>() ? ToValue(FromValue<float>(value)) : value.AsNumber();
        case Kind::Text: return value.IsNil() ? value : value.AsText();
        case Kind::Struct: {
            // A boxed struct is copied, so that the result does not share the box.
            if (const Ref<Box> box = value.Find<Box>(); box && value.GetType() == plain_) return box->Copy();
            if (value.GetType() == plain_) return value;
            Value filled = plain_->Create();
            value.AsStruct(*plain_, filled.FindStruct());
            return filled;
        }
        case Kind::Object: return value.IsNil() ? value : ToValue(value.AsObject(*plain_));
        default: break;
    }
    // Lists, maps and callbacks are left. Nil and the very same type pass, so a `List` of one item
    // type is not accepted for a `List` of another. Only a function that has no type yet is
    // wrapped to fit.
    const RuntimeType* given = RuntimeTypeOf(value);
    if (value.IsNil() || given == this) return value;
    if (given || !IsCallback()) value.Reject(name_);
    return New<TypedCallback>(*this, Convert<Callable>::From(value));
}

Value RuntimeType::Converted(const Value& value) const {
    const bool isText = value.GetKind() == Value::Kind::Text;
    switch (GetKind()) {
        case Kind::Bool: return isText ? Parsed(value, ParseBool(value.AsText()), "a boolean") : ToNumber(value) != 0;
        case Kind::Integer:
        case Kind::Enum:
            // An integer skips `ToNumber`, since a double cannot hold every integer above 2^53.
            if (value.GetKind() == Value::Kind::Integer) return Checked(value);
            if (isText) return Checked(Parsed(value, ParseInt64(value.AsText()), "an integer"));
            // Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and
            // 3.5 becomes 4.
            return Checked(std::nearbyint(ToNumber(value)));
        case Kind::Number: return Checked(ToNumber(value));
        case Kind::Text: return value.IsNil() ? value : value.ToString();
        default: return value;
    }
}

// Plain types match by address. Containers match part by part: the key against the first argument
// and the element against the last, which for a list are the same one.
bool RuntimeType::Matches(const Shape& parameter) const {
    if (parameter.kind != GetKind()) return false;
    if (plain_) return plain_ == &parameter.GetType();
    if (parameter.key && !arguments_.front()->Matches(*parameter.key)) return false;
    return !parameter.element || arguments_.back()->Matches(*parameter.element);
}

void RuntimeType::Describe(Type<RuntimeType>& type) {
    type.Property("Name", &RuntimeType::ToString);
}

std::string TypeNameOf(const Value& value) {
    if (const RuntimeType* type = RuntimeTypeOf(value)) return type->ToString();
    return value.GetType() ? value.GetType()->Name() : std::string();
}

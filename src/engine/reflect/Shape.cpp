/*
 * Rates how closely a value matches a declared parameter or field, without converting it. Overload
 * scoring multiplies these ratings, and a rating of zero rules the value out.
 */
#include "engine/reflect/Shape.h"

#include <cmath>

#include "engine/reflect/Callback.h"
#include "engine/reflect/TypeInfo.h"

namespace Vessa {
namespace {

// The order is the ranking, and kNone must stay 0 because callers compare with 0. An integer rates
// 4 for an Integer parameter and 3 for a Number, so the Integer overload wins.
enum Match { kNone, kLoose, kConverted, kKindred, kExact };

}  // namespace

const TypeInfo& Shape::GetType() const {
    return TypeInfo::Of(*cppType);
}

int Shape::Fit(const Value& value) const {
    const Value::Kind given = value.GetKind();
    if (kind == Kind::Any || kind == Kind::Rest) return kLoose;
    if (given == Value::Kind::Nil) {
        // Nil is settled here, before the switch, so the cases below need not expect it.
        if (optional) return kConverted;
        return kind == Kind::Text || kind == Kind::List || kind == Kind::Map ? kLoose : kNone;
    }
    switch (kind) {
        case Kind::Bool: return given == Value::Kind::Bool ? kExact : kNone;
        case Kind::Text: return given == Value::Kind::Text ? kExact : kNone;
        case Kind::Number:
            return given == Value::Kind::Number ? kExact : given == Value::Kind::Integer ? kKindred : kNone;
        case Kind::Integer:
        case Kind::Enum:
            if (given == Value::Kind::Integer) return kind == Kind::Integer ? kExact : kKindred;
            // A number passes for an integer only if it is whole: 7.0 does, 7.5 does not.
            return given == Value::Kind::Number && std::floor(value.AsNumber()) == value.AsNumber() ? kConverted
                                                                                                    : kNone;
        case Kind::Struct: return value.GetType() == &GetType() ? kExact : value.Find<Table>() ? kLoose : kNone;
        case Kind::Object: {
            const Shared* object = value.FindObject();
            if (!object || !object->GetType().IsA(GetType())) return kNone;
            // Every base class rates the same, however far up it is, so two overloads that take
            // different bases of the object tie.
            return &object->GetType() == &GetType() ? kExact : kKindred;
        }
        case Kind::List:
        case Kind::Map: return value.Find<Table>() ? kKindred : kNone;
        case Kind::Callback: return value.Find<Callable>() ? kExact : kNone;
        default: return kNone;
    }
}

}  // namespace Vessa

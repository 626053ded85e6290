#pragma once

#include <cstdint>
#include <typeinfo>

namespace Vessa {

class TypeInfo;
class Value;

/// What a parameter or a field takes.
struct Shape {
    enum class Kind : std::uint8_t {
        Any,
        Bool,
        Integer,
        Number,
        Text,
        Enum,
        Struct,
        Object,
        List,
        Map,
        Callback,
        Rest,
        Out
    };

    Kind kind;
    const std::type_info* cppType;
    /// May be left out of a call.
    bool optional = false;
    /// Of a list's items or a map's values.
    const Shape* element = nullptr;
    const Shape* key = nullptr;

    const TypeInfo& GetType() const;
    /// How well `value` serves: 0 when it does not, more for a closer match.
    int Fit(const Value& value) const;
};

}  // namespace Vessa

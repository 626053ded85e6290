/*
 * Finds the `TypeInfo` of a C++ type; the template looks it up once per `T`.
 */
#pragma once

#include <typeinfo>

namespace Vessa {

class TypeInfo;

const TypeInfo& TypeOf(const std::type_info& type);

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& type = TypeOf(typeid(T));
    return type;
}

}  // namespace Vessa

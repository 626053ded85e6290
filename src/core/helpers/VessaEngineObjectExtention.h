#pragma once

#include "engine/Vocabulary.h"

/// What a script may ask of any object, a destroyed one included.
class VessaEngineObjectExtention {
public:
    /// Nil, or destroyed.
    static bool IsNull(const Value& o) { return o.IsNil() || o.IsDestroyed(); }
    /// Without its namespace.
    static std::string_view GetTypeName(const Value& o);

    static void Describe(Type<VessaEngineObjectExtention>& type);
};

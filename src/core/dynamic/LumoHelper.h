#pragma once

#include "core/dynamic/RuntimeType.h"

/// Lets scripts make arrays, lists, dictionaries and callbacks of types that they name at run time.
class LumoHelper {
public:
    /// The object's component of that type, added first when it has none.
    static Ref<Component> AddMissingComponent(SceneObject& object, const TypeInfo& componentType);

    static const RuntimeType& MakeGenericListType(const Value& itemType);
    static const RuntimeType& MakeGenericDictionaryType(const Value& keyType, const Value& valueType);
    // The types come one by one, or as one list.
    /// Of none, one, two or four types.
    static const RuntimeType& MakeGenericActionType(const Rest& paramTypes);
    /// Of up to three types.
    static const RuntimeType& MakeGenericCallbackType(const Rest& paramTypes);

    static void Describe(Type<LumoHelper>& type);
};

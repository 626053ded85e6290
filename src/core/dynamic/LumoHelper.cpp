/*
 * Lets scripts create typed arrays, lists, dictionaries and callbacks from types they name at run
 * time. The `Make...` functions turn script values into a `RuntimeType` of the right family, and
 * the creating functions build an instance from it or bind a method to it. Action and callback
 * types share `MakeCallbackType`, which unpacks the parameter list and checks its length before
 * any type is made.
 */
#include "core/dynamic/LumoHelper.h"

#include "core/dynamic/TypedCallback.h"
#include "core/dynamic/TypedContainers.h"
#include "engine/reflect/Type.h"

namespace {

using Family = RuntimeType::Family;

/// Each family has forms for none, one and two parameters, and one longer form.
const RuntimeType& MakeCallbackType(Family family, std::size_t longForm, const Rest& paramTypes) {
    std::vector<Value> given = paramTypes.values;
    // A lone nil or table is taken as the parameter list itself, so passing one table that holds
    // two types equals passing the two types separately. A single type that is neither is kept as
    // the only parameter.
    if (given.size() == 1 && (given[0].IsNil() || given[0].Find<Table>()))
        given = FromValue<std::vector<Value>>(given[0]);
    // Up to two parameters always pass. Beyond that only the family's long form does: an action
    // takes four but not three, a callback takes three but not four.
    if (given.size() > 2 && given.size() != longForm) {
        throw Error(Format("there is no such callback type with {0} parameters", given.size()));
    }
    RuntimeType::Arguments parameters;
    // Resolves each entry in order, since the order of the parameters is part of the type.
    for (const Value& type : given) parameters.push_back(&RuntimeType::Of(type));
    return RuntimeType::Make(family, std::move(parameters));
}

// The type maker is a template argument, so one body serves both delegate functions and each
// instance can be registered as a plain function.
template <const RuntimeType& (*MakeGenericDelegateType)(const Rest&)>
Ref<TypedCallback> InnerCreateDelegate(const Value& typeOrTarget, std::string_view methodName, const Rest& paramTypes) {
    return TypedCallback::Bind(MakeGenericDelegateType(paramTypes), typeOrTarget, methodName);
}

}  // namespace

Ref<Component> LumoHelper::AddMissingComponent(SceneObject& object, const TypeInfo& componentType) {
    // An object that already has the component keeps it and gets that one back, so repeated calls
    // do not add duplicates.
    return object.GetOrAddComponent(componentType);
}

const RuntimeType& LumoHelper::MakeGenericListType(const Value& itemType) {
    return RuntimeType::Make(Family::List, {&RuntimeType::Of(itemType)});
}

const RuntimeType& LumoHelper::MakeGenericDictionaryType(const Value& keyType, const Value& valueType) {
    // The key's type goes first; swapping the arguments would describe a different dictionary.
    return RuntimeType::Make(Family::Dictionary, {&RuntimeType::Of(keyType), &RuntimeType::Of(valueType)});
}

const RuntimeType& LumoHelper::MakeGenericActionType(const Rest& paramTypes) {
    return MakeCallbackType(Family::Action, 4, paramTypes);
}

const RuntimeType& LumoHelper::MakeGenericCallbackType(const Rest& paramTypes) {
    return MakeCallbackType(Family::Callback, 3, paramTypes);
}

void LumoHelper::Describe(Type<LumoHelper>& type) {
    // An array is built from its item type and a count, whereas the list and dictionary below are
    // built from the complete container type. Passing an item type to `TypedList` in the same way
    // would mix up the two.
    type.Function(
            "CreateArrayInstance",
            [](const Value& itemType, int itemCount) { return New<TypedArray>(RuntimeType::Of(itemType), itemCount); })
        .Function("CreateListInstance",
                  [](const Value& itemType) { return New<TypedList>(MakeGenericListType(itemType)); })
        .Function("CreateDictionaryInstance",
                  [](const Value& keyType, const Value& valueType) {
                      return New<TypedDictionary>(MakeGenericDictionaryType(keyType, valueType));
                  })
        .Function("CreateActionDelegate", &InnerCreateDelegate<&MakeGenericActionType>)
        .Function("CreateCallbackDelegate", &InnerCreateDelegate<&MakeGenericCallbackType>)
        .Function("MakeGenericListType", &MakeGenericListType)
        .Function("MakeGenericDictionaryType", &MakeGenericDictionaryType)
        .Function("MakeGenericActionType", &MakeGenericActionType)
        .Function("MakeGenericCallbackType", &MakeGenericCallbackType);
}

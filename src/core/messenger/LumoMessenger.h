#pragma once

#include <map>

#include "core/dynamic/TypedCallback.h"

/// The scripts' face of `Messenger`.
class LumoMessenger {
public:
    /// The callback type of each event's listeners; the scripts fill it with what `LumoHelper` makes.
    static inline std::map<std::string, Ref<RuntimeType>> MessageNameTypeMap;

    /// `luaFunction` with the event's callback type. For an event that has none it logs an error and gives nothing.
    static Ref<TypedCallback> CreateDelegate(const std::string& eventType, Callable& luaFunction);

    // A plain function goes through `CreateDelegate`.
    static void AddListener(const std::string& eventType, Callable& handler);
    static void RemoveListener(const std::string& eventType, Callable& handler);

    /// Converts the arguments to the listeners' types. A failure is logged, ends the broadcast and raises a
    /// `Messenger::BroadcastException`.
    static void Broadcast(const std::string& eventType, const Rest& arguments);

    /// Where `value` does not convert, it logs an error and gives `value`.
    static Value CastType(const RuntimeType& type, const Value& value);

    static void Describe(Type<LumoMessenger>& type);
};

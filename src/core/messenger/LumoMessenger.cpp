/*
 * Lets callers use Messenger with plain functions and loosely typed arguments. Adding and removing
 * first turn the handler into a TypedCallback of the event's registered type, then forward it, so
 * a plain function works only once its event is in MessageNameTypeMap. A broadcast goes the other
 * way: it fits the arguments to the type its listeners already have and calls them itself, without
 * Messenger::Deliver.
 */
#include "core/messenger/LumoMessenger.h"

#include "core/logging/Logger.h"
#include "core/messenger/Messenger.h"
#include "engine/reflect/Type.h"

namespace {

Ref<TypedCallback> Typed(const std::string& eventType, Callable& handler) {
    // A handler that is already typed keeps its own type and skips the map. A plain function of an
    // unregistered event yields null, on which the callers do nothing.
    const Ref<TypedCallback> typed = dynamic_cast<TypedCallback*>(&handler);
    return typed ? typed : LumoMessenger::CreateDelegate(eventType, handler);
}

}  // namespace

Ref<TypedCallback> LumoMessenger::CreateDelegate(const std::string& eventType, Callable& luaFunction) {
    const auto registered = MessageNameTypeMap.find(eventType);
    if (registered != MessageNameTypeMap.end()) return New<TypedCallback>(*registered->second, luaFunction);
    Logger::LogError(Format("You should register eventType : {0} first!", eventType));
    return nullptr;
}

void LumoMessenger::AddListener(const std::string& eventType, Callable& handler) {
    if (const auto listener = Typed(eventType, handler)) Messenger::AddListener(eventType, *listener);
}

void LumoMessenger::RemoveListener(const std::string& eventType, Callable& handler) {
    if (const auto listener = Typed(eventType, handler)) Messenger::RemoveListener(eventType, *listener);
}

void LumoMessenger::Broadcast(const std::string& eventType, const Rest& arguments) {
    const Messenger::Listeners listeners = Messenger::ListenersOf(eventType);
    if (listeners.empty()) return;

    // Messenger::AddListener admits one type per event, so the first listener's parameters hold
    // for the others too.
    const RuntimeType::Arguments& parameters = listeners.front()->GetRuntimeType()->GetArguments();
    std::vector<Value> converted = arguments.values;
    // With three arguments and two parameters, 0 and 1 are converted and 2 passes unchanged.
    for (std::size_t i = 0; i < std::min(converted.size(), parameters.size()); ++i)
        converted[i] = CastType(*parameters[i], converted[i]);
    try {
        for (const Ref<TypedCallback>& listener : listeners) listener->Call(converted);
    } catch (const std::exception& error) {
        // Logs the argument as the caller gave it, not its converted form.
        const Value first = arguments.values.empty() ? Value() : arguments.values.front();
        const std::string failure = Format("{0}\n{1}", error.what(), StackOf(error));
        Logger::LogError(
            Format("{0}:{1}", failure, Format("arg1 = {0}, typeof(arg1) = {1}", first, TypeNameOf(first))));
        throw Messenger::CreateBroadcastSignatureException(eventType);
    }
}

Value LumoMessenger::CastType(const RuntimeType& type, const Value& value) {
    try {
        return type.Converted(value);
    } catch (const ConversionError& error) {
        Logger::LogError(Format("{0} : {1}", error.what(),
                                Format("Unknow cast type : {0}, valueObj type : {1}", type, TypeNameOf(value))));
        return value;
    }
}

void LumoMessenger::Describe(Type<LumoMessenger>& type) {
    type.Field("MessageNameTypeMap", &MessageNameTypeMap)
        .Function("CreateDelegate", &CreateDelegate)
        .Function("AddListener", &AddListener)
        .Function("RemoveListener", &RemoveListener)
        .Function("Broadcast", &Broadcast)
        .Function("CastType",
                  [](const Value& target, const Value& value) { return CastType(RuntimeType::Of(target), value); });
}

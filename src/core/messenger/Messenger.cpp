/*
 * Keeps the listeners of each named event in one shared Bus and calls them on a broadcast. Adding,
 * removing and reading listeners go through FindListeners, which prunes dead ones first, so that a
 * stored event has at least one listener. Deliver walks the copy from ListenersOf, so listeners
 * may add or remove others while it runs.
 */
#include "core/messenger/Messenger.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"

namespace {

struct Bus {
    std::map<std::string, Messenger::Listeners> eventTable;
    std::set<std::string> permanentMessages;
    Ref<MessengerHelper> messengerHelper;
};

/// Forgets the listeners that can no longer run, and the event when that leaves it none. Null for no event.
Messenger::Listeners* FindListeners(const std::string& eventType) {
    auto& eventTable = Immortal<Bus>().eventTable;
    const auto event = eventTable.find(eventType);
    if (event == eventTable.end()) return nullptr;
    std::erase_if(event->second, [](const Ref<TypedCallback>& listener) { return !listener->IsLive(); });
    if (!event->second.empty()) return &event->second;
    eventTable.erase(event);
    return nullptr;
}

}  // namespace

void MessageName::Describe(Type<MessageName>& type) {
    type.Field("MN_TEST_MSG", &MN_TEST_MSG);
}

void Messenger::AddListener(const std::string& eventType, TypedCallback& handler) {
    // Pruning comes before the type check: once the old listeners are all dead, the event is gone
    // and a handler of another type is accepted.
    const Listeners* current = FindListeners(eventType);
    if (current && current->front()->GetRuntimeType() != handler.GetRuntimeType()) {
        throw ListenerException(
            Format("Attempting to add listener with inconsistent signature for event type {0}. Current listeners have "
                   "type {1} and listener being added has type {2}",
                   eventType, *current->front(), handler));
    }
    Bus& bus = Immortal<Bus>();
    if (!bus.messengerHelper)
        bus.messengerHelper = SceneObject::Create("MessengerHelper")->AddComponent<MessengerHelper>();
    // Duplicates are kept: a handler added twice is called twice per broadcast.
    bus.eventTable[eventType].emplace_back(handler);
}

void Messenger::RemoveListener(const std::string& eventType, const TypedCallback& handler) {
    Listeners* listeners = FindListeners(eventType);
    if (!listeners) return;
    const auto found = std::find_if(listeners->rbegin(), listeners->rend(),
                                    [&](const Ref<TypedCallback>& listener) { return listener->IsSameAs(handler); });
    // For [A, B, A] and handler A, found stands at index 2. Its base() is one past that, so
    // std::next steps back to 2 and [A, B] remains.
    if (found != listeners->rend()) listeners->erase(std::next(found).base());
    // An empty entry must not stay, since PrintEventTable reads front() without a check.
    if (listeners->empty()) RemovedUIMgrOnBroad(eventType);
}

Messenger::Listeners Messenger::ListenersOf(const std::string& eventType) {
    const Listeners* listeners = FindListeners(eventType);
    return listeners ? *listeners : Listeners();
}

void Messenger::Deliver(const std::string& eventType, const RuntimeType& type, const std::vector<Value>& arguments) {
    for (const Ref<TypedCallback>& listener : ListenersOf(eventType)) {
        // Types are compared by address, without conversion. As an event's listeners share one
        // type, a mismatch shows at the first one, before any call.
        if (listener->GetRuntimeType() != &type) throw CreateBroadcastSignatureException(eventType);
        listener->Call(arguments);
    }
}

Messenger::BroadcastException Messenger::CreateBroadcastSignatureException(std::string_view eventType) {
    return BroadcastException(Format(
        "Broadcasting message \"{0}\" but listeners have a different signature than the broadcaster.", eventType));
}

void Messenger::MarkAsPermanent(const std::string& eventType) {
    // The mark is kept apart from eventTable, so it can precede the first listener and outlasts
    // the event's removal.
    Immortal<Bus>().permanentMessages.insert(eventType);
}

void Messenger::RemovedUIMgrOnBroad(const std::string& eventType) {
    Immortal<Bus>().eventTable.erase(eventType);
}

void Messenger::Cleanup() {
    Bus& bus = Immortal<Bus>();
    std::erase_if(bus.eventTable, [&](const auto& event) { return !bus.permanentMessages.contains(event.first); });
}

void Messenger::PrintEventTable() {
    Log::Info("\t\t\t=== MESSENGER PrintEventTable ===");
    for (const auto& [name, listeners] : Immortal<Bus>().eventTable)
        Log::Info(Format("\t\t\t{0}\t\t{1}", name, *listeners.front()));
    Log::Info("\n");
}

#include "engine/reflect/Event.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/reflect/Messages.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

struct Slot {
    Ref<Callable> handler;
    std::atomic<bool> removed = false;

    bool IsLive() const { return !removed && handler && handler->CanRun(); }
};

using Slots = std::vector<std::shared_ptr<Slot>>;

class StoredCall final : public Callable {
public:
    explicit StoredCall(StoredListener listener) : listener_(std::move(listener)) {}

    Value Call(std::span<const Value> arguments) override {
        if (!listener_.target) return {};
        if (!listener_.argument.IsNil()) arguments = {&listener_.argument, 1};
        if (!CallByName(*listener_.target, listener_.method, arguments, Script | Message)) {
            throw Error(Format("{0} has no method {1}", *listener_.target, listener_.method));
        }
        return {};
    }

private:
    StoredListener listener_;
};

}  // namespace

/// The list is replaced, never changed, so a raise walks it without a lock or a copy.
struct EventBase::Handlers {
    std::mutex mutex;
    std::shared_ptr<const Slots> slots;

    std::shared_ptr<const Slots> Snapshot() {
        const std::lock_guard lock(mutex);
        return slots;
    }

    /// Drops the removed slots and appends `added`, if given.
    void Rebuild(std::shared_ptr<Slot> added = nullptr) {
        std::shared_ptr<const Slots> old;  // Outlives the lock: a handler's destructor may come back here.
        const std::lock_guard lock(mutex);
        Slots kept;
        if (slots)
            std::ranges::copy_if(*slots, std::back_inserter(kept), [](const auto& slot) { return !slot->removed; });
        if (added) kept.push_back(std::move(added));
        old = std::exchange(slots, kept.empty() ? nullptr : std::make_shared<const Slots>(std::move(kept)));
    }

    std::shared_ptr<Slot> Add(Ref<Callable> handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        Rebuild(slot);
        return slot;
    }
};

EventBase::EventBase() : handlers_(std::make_shared<Handlers>()) {}

void EventBase::AddHandler(Ref<Callable> handler) {
    if (handler) handlers_->Add(std::move(handler));
}

Subscription EventBase::SubscribeHandler(Ref<Callable> handler) {
    const std::weak_ptr<Slot> added = handlers_->Add(std::move(handler));
    return Subscription([added, owner = std::weak_ptr(handlers_)] {
        if (const auto slot = added.lock()) slot->removed = true;
        if (const auto handlers = owner.lock()) handlers->Rebuild();
    });
}

void EventBase::RemoveHandler(const Ref<Callable>& handler) {
    const auto slots = handlers_->Snapshot();
    if (!slots) return;
    const auto found =
        std::find_if(slots->rbegin(), slots->rend(), [&](const auto& slot) { return slot->handler == handler; });
    if (found == slots->rend()) return;
    (*found)->removed = true;
    handlers_->Rebuild();
}

void EventBase::Clear() {
    const auto slots = handlers_->Snapshot();
    if (!slots) return;
    for (const auto& slot : *slots) slot->removed = true;
    handlers_->Rebuild();
}

bool EventBase::HasHandlers() const {
    const auto slots = handlers_->Snapshot();
    return !listeners_.empty() || (slots && std::ranges::any_of(*slots, &Slot::IsLive));
}

void EventBase::ForEachHandler(void (*run)(void* context, Callable& handler), void* context) {
    // Any handler may destroy this event, so nothing of it is touched once the first has run.
    const auto slots = handlers_->Snapshot();
    const std::shared_ptr<Handlers> handlers = slots ? handlers_ : nullptr;
    for (StoredListener& listener : std::vector(listeners_)) {
        StoredCall call(std::move(listener));
        run(context, call);
    }
    if (!slots) return;
    bool anyOrphan = false;
    for (const auto& slot : *slots) {
        if (slot->IsLive()) {
            run(context, *slot->handler);
        } else {
            slot->removed = anyOrphan = true;
        }
    }
    if (anyOrphan) handlers->Rebuild();
}

void StoredListener::Describe(Type<StoredListener>& type) {
    type.Field("target", &StoredListener::target, Stored)
        .Field("method", &StoredListener::method, Stored)
        .Field("argument", &StoredListener::argument, Stored);
}

void EventBase::Describe(Type<EventBase>& type) {
    type.Named("Vessa.Event")
        .Field("listeners", &EventBase::listeners_, Stored)
        .Method("Add", [](EventBase& event, Callable& handler) { event.AddHandler(handler); })
        .Method("Remove", &EventBase::RemoveHandler)
        .Method("Clear", &EventBase::Clear)
        .Method("Raise", [](EventBase& event, Rest arguments) {
            const auto run = [](void* rest, Callable& handler) { handler.Call(static_cast<Rest*>(rest)->values); };
            event.ForEachHandler(run, &arguments);
        });
}

}  // namespace Vessa

#include "engine/reflect/Event.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "engine/base/MainThread.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

/// Handles are counted on the main thread only, so what another thread drops is let go there.
void LetGo(Ref<Callable> handler) {
    if (handler.GetAnchor() && !MainThread::IsCurrent()) MainThread::Post([handler = std::move(handler)] {});
}

/// One handler in the list. Any thread may be the last to let go of it.
struct Slot {
    Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { LetGo(std::move(handler)); }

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

/// The list is replaced, never changed, so a raise walks it without a lock or a copy. A change is published with a
/// compare-and-swap, retried until nothing else changed the list in between. The swap holds a lock for a moment, as
/// the race checker cannot see into the standard library's atomic shared pointer.
struct EventBase::Handlers {
    mutable std::mutex mutex;
    std::shared_ptr<const Slots> slots;

    std::shared_ptr<const Slots> Snapshot() const {
        const std::lock_guard lock(mutex);
        return slots;
    }

    /// Publishes `next` if the list is still `expected`, else gives the list that is. No list goes under the lock: a
    /// handler's destructor may come back here.
    bool CompareExchange(std::shared_ptr<const Slots>& expected, std::shared_ptr<const Slots> next) {
        std::shared_ptr<const Slots> current;
        {
            const std::lock_guard lock(mutex);
            if (slots == expected) {
                slots.swap(next);
                return true;
            }
            current = slots;
        }
        expected = std::move(current);
        return false;
    }

    /// Drops the removed slots and appends `added`, if given.
    void Rebuild(const std::shared_ptr<Slot>& added = nullptr) {
        std::shared_ptr<const Slots> old = Snapshot();
        std::shared_ptr<const Slots> next;
        do {
            Slots kept;
            if (old)
                std::ranges::copy_if(*old, std::back_inserter(kept), [](const auto& slot) { return !slot->removed; });
            if (added) kept.push_back(added);
            next = kept.empty() ? nullptr : std::make_shared<const Slots>(std::move(kept));
        } while (!CompareExchange(old, std::move(next)));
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

void EventBase::RemoveHandler(Ref<Callable> handler) {
    const auto slots = handlers_->Snapshot();
    // Claiming the slot first makes two removals of a handler that was added twice take one slot each.
    const auto claim = [&](const auto& slot) { return slot->handler == handler && !slot->removed.exchange(true); };
    const bool claimed = slots && std::any_of(slots->rbegin(), slots->rend(), claim);
    if (claimed) handlers_->Rebuild();
    LetGo(std::move(handler));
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
        .Method("Remove", [](EventBase& event, Callable& handler) { event.RemoveHandler(handler); })
        .Method("Clear", &EventBase::Clear)
        .Method("Raise", [](EventBase& event, Rest arguments) {
            const auto run = [](void* rest, Callable& handler) { handler.Call(static_cast<Rest*>(rest)->values); };
            event.ForEachHandler(run, &arguments);
        });
}

}  // namespace Vessa

#pragma once

#include <memory>

#include "engine/base/Subscription.h"
#include "engine/reflect/Callback.h"

namespace Vessa {

/// A listener that a template stores: a `Script` or `Message` method of `target`, called with `argument` if that is
/// given and with the event's own arguments otherwise.
struct StoredListener {
    Ref<Shared> target;
    std::string method;
    Value argument;

    static void Describe(Type<StoredListener>& type);
};

/// What scripts and templates see of every `Event`.
class EventBase : public Shared {
public:
    EventBase();
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    /// Removes every handler. The stored listeners stay.
    void Clear();
    bool HasHandlers() const;

    static void Describe(Type<EventBase>& type);

protected:
    void AddHandler(Ref<Callable> handler);
    /// Removes the one that was added last, if it was added more than once.
    void RemoveHandler(Ref<Callable> handler);
    Subscription SubscribeHandler(Ref<Callable> handler);
    /// Calls `run(context, handler)` for the stored listeners, then for the handlers.
    void ForEachHandler(void (*run)(void* context, Callable& handler), void* context);

private:
    struct Handlers;

    std::shared_ptr<Handlers> handlers_;
    std::vector<StoredListener> listeners_;
};

/// Handlers run in the order they were added. One added during a raise waits for the next; one removed during a raise
/// is not run. An exception ends the raise. Raise on the main thread; `Add`, `Remove`, `Subscribe` and cancel on any.
/// Handles are counted on the main thread, so another thread hands over a handler that it made, without an owner, and
/// moves its last copy into `Remove`.
/// Describe an event with `Field`; scripts then `Add`, `Remove`, `Clear` and `Raise`.
template <class... Parameters>
class Event : public EventBase {
public:
    using Handler = Callback<void(Parameters...)>;

    Subscription Subscribe(Handler handler) { return SubscribeHandler(std::move(handler).Take()); }
    /// Stays until it is removed or its owner is gone: `Add({this, [this] { ... }})`.
    void Add(Handler handler) { AddHandler(std::move(handler).Take()); }
    void Remove(Handler handler) { RemoveHandler(std::move(handler).Take()); }

    void Raise(Parameters... arguments) {
        auto run = [&](Callable& handler) { Handler::Run(handler, arguments...); };
        ForEachHandler([](void* context, Callable& handler) { (*static_cast<decltype(run)*>(context))(handler); },
                       &run);
    }
};

}  // namespace Vessa

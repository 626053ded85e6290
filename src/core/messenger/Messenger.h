#pragma once

#include "core/dynamic/TypedCallback.h"

struct MessageName {
    static constexpr std::string_view MN_TEST_MSG = "TestMsg";

    static void Describe(Type<MessageName>& type);
};

/// The event bus, by name. All listeners of one event have one callback type. A broadcast reaches, in order, those that
/// were listening when it began. A scene load drops every event that is not permanent. Main thread only.
class Messenger {
public:
    struct ListenerException : Error {
        using Error::Error;
    };
    struct BroadcastException : Error {
        using Error::Error;
    };
    using Listeners = std::vector<Ref<TypedCallback>>;

    /// Raises a `ListenerException` when the event's listeners have another type.
    static void AddListener(const std::string& eventType, TypedCallback& handler);
    template <class... Parameters>
    static void AddListener(const std::string& eventType, const Callback<void(Parameters...)>& handler) {
        AddListener(eventType, *New<TypedCallback>(CallbackType<Parameters...>(), handler.Target()));
    }

    /// Of a listener that was added more than once, the last goes.
    static void RemoveListener(const std::string& eventType, const TypedCallback& handler);
    template <class... Parameters>
    static void RemoveListener(const std::string& eventType, const Callback<void(Parameters...)>& handler) {
        RemoveListener(eventType, *New<TypedCallback>(CallbackType<Parameters...>(), handler.Target()));
    }

    /// Raises a `BroadcastException` when the listeners do not take exactly these types.
    template <class... Arguments>
    static void Broadcast(const std::string& eventType, const Arguments&... arguments) {
        Deliver(eventType, CallbackType<Arguments...>(), {ToValue(arguments)...});
    }

    /// A copy, which a listener cannot change.
    static Listeners ListenersOf(const std::string& eventType);
    static BroadcastException CreateBroadcastSignatureException(std::string_view eventType);

    static void MarkAsPermanent(const std::string& eventType);
    /// Drops the event with all its listeners.
    static void RemovedUIMgrOnBroad(const std::string& eventType);
    /// Drops the events that are not permanent.
    static void Cleanup();
    static void PrintEventTable();

private:
    template <class... Parameters>
    static const RuntimeType& CallbackType() {
        return RuntimeType::Make(RuntimeType::Family::Callback,
                                 {&RuntimeType::Of(Convert<std::remove_cvref_t<Parameters>>::shape.GetType())...});
    }

    static void Deliver(const std::string& eventType, const RuntimeType& type, const std::vector<Value>& arguments);
};

/// Tells `Messenger` of each scene load.
class MessengerHelper : public Component {
    void OnCreate() override { Owner().KeepAcrossLoads(); }
    void OnSceneLoaded() override { Messenger::Cleanup(); }
};

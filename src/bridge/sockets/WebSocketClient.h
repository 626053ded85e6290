#pragma once

#include "engine/Vocabulary.h"
#include "engine/net/WebSocket.h"

/// The scripts' one WebSocket connection to a game service. It never reconnects by itself.
class WebSocketClient : public Shared {
public:
    /// What `SyncConnectState` is told.
    enum ConnectState { kOpened = 0, kClosed = 1, kError = 2 };

    /// Made on first use.
    static WebSocketClient& Instance();
    static bool IsCreate() { return static_cast<bool>(instance_); }
    static void CreateInstance();
    /// Forgets the client without closing its socket. Its callbacks still run until that connection ends.
    static void ReleaseInstance() { instance_ = nullptr; }

    bool IsConnected() const { return m_WebSocket && m_WebSocket->IsOpen(); }
    Ref<WebSocketRequest> HttpRequest() const { return m_WebSocket ? m_WebSocket->Request() : nullptr; }

    /// Makes the socket without opening it. False when there is one already.
    bool Init(const Uri& uri, const std::string& origin = {}, const std::string& protocol = {});
    /// Closes and drops the socket first; its end is not reported.
    bool ReInit(const Uri& uri, const std::string& origin = {}, const std::string& protocol = {});
    /// These tell whether the socket is open at that moment, which a new one is not.
    bool Connect(const Uri& uri, const std::string& origin = {}, const std::string& protocol = {});
    bool Connect();
    /// Closes the socket and keeps it. False when there is none.
    bool DisConnect();

    /// One binary message: the type as four little-endian bytes, then the data.
    void SendMessage(std::int32_t msgType, ByteSpan data);
    void SendMessageBytes(ByteSpan data);
    void SendMessageString(std::string_view data);

    static void Describe(Type<WebSocketClient>& type);

    std::string Url = "ws://127.0.0.1:6000";
    Callback<void(Ref<WebSocket>)> OnAction_Opened;
    Callback<void(Ref<WebSocket>, std::uint16_t, const std::string&)> OnAction_Closed;
    Callback<void(Ref<WebSocket>, const std::string&)> OnAction_Error;
    Callback<void(Ref<WebSocket>, std::string_view)> OnAction_MessageReceived;
    Callback<void(Ref<WebSocket>, ByteSpan)> OnAction_Binary;
    Callback<void(Ref<WebSocket>, const WebSocketFragment&)> OnAction_IncompleteFrame;
    Callback<void(ByteSpan)> ReceivePkgHandle;
    Callback<void(int)> SyncConnectState;

private:
    void OnOpened();
    void OnClosed(std::uint16_t code, const std::string& reason);
    void OnError(const std::string& error);
    void OnText(std::string_view message);
    void OnBinary(ByteSpan bytes);
    void OnFragment(const WebSocketFragment& fragment);

    static inline Ref<WebSocketClient> instance_;

    Ref<WebSocket> m_WebSocket;
    std::vector<Subscription> handlers_;
};

#include "bridge/sockets/WebSocketClient.h"

#include "core/buffers/ByteArray.h"
#include "engine/base/LittleEndian.h"
#include "engine/base/Text.h"
#include "engine/frame/Clock.h"
#include "engine/reflect/Type.h"

namespace {

using CustomDataStruct::ByteArray;
using AddressOperation = bool (WebSocketClient::*)(const Uri&, const std::string&, const std::string&);

/// Scripts give the address as a text or as a `Uri`, with or without an origin and a protocol.
template <AddressOperation operation>
void DescribeAddressForms(Type<WebSocketClient>& type, std::string_view name) {
    type.Method(name, [](WebSocketClient& client, std::string_view url, const std::string& origin,
                         const std::string& protocol) { return (client.*operation)(Uri(url), origin, protocol); })
        .Defaults("", "")
        .Method(name, operation)
        .Defaults("", "");
}

}  // namespace

WebSocketClient& WebSocketClient::Instance() {
    CreateInstance();
    return *instance_;
}

void WebSocketClient::CreateInstance() {
    if (!instance_) instance_ = New<WebSocketClient>();
}

bool WebSocketClient::Init(const Uri& uri, const std::string& origin, const std::string& protocol) {
    if (m_WebSocket) {
        Log::Warning("初始化WebSocket失败，URL：" + uri.ToString());
        return false;
    }
    m_WebSocket = New<WebSocket>(uri, origin, protocol);
    const auto listen = [this](auto& event, auto handler) {
        handlers_.push_back(event.Subscribe(std::bind_front(handler, this)));
    };
    listen(m_WebSocket->OnOpened, &WebSocketClient::OnOpened);
    listen(m_WebSocket->OnClosed, &WebSocketClient::OnClosed);
    listen(m_WebSocket->OnError, &WebSocketClient::OnError);
    listen(m_WebSocket->OnText, &WebSocketClient::OnText);
    listen(m_WebSocket->OnBinary, &WebSocketClient::OnBinary);
    listen(m_WebSocket->OnFragment, &WebSocketClient::OnFragment);
    Log::Info("初始化WebSocket成功，URL：" + uri.ToString());
    return true;
}

bool WebSocketClient::ReInit(const Uri& uri, const std::string& origin, const std::string& protocol) {
    if (DisConnect()) {
        handlers_.clear();
        m_WebSocket = nullptr;
        Log::Info("关闭重置WebSocket成功");
    }
    return Init(uri, origin, protocol);
}

bool WebSocketClient::Connect(const Uri& uri, const std::string& origin, const std::string& protocol) {
    return ReInit(uri, origin, protocol) && Connect();
}

bool WebSocketClient::Connect() {
    if (!m_WebSocket) return false;
    m_WebSocket->Open(this);
    Log::Info("打开WebSocket");
    return IsConnected();
}

bool WebSocketClient::DisConnect() {
    if (!m_WebSocket) return false;
    m_WebSocket->Close();
    return true;
}

void WebSocketClient::SendMessage(std::int32_t msgType, ByteSpan data) {
    Bytes message;
    AppendLittleEndian(message, msgType);
    message.insert(message.end(), data.begin(), data.end());
    SendMessageBytes(message);
}

void WebSocketClient::SendMessageBytes(ByteSpan data) {
    if (m_WebSocket) m_WebSocket->SendBinary(data);
}

void WebSocketClient::SendMessageString(std::string_view data) {
    if (!m_WebSocket) return;
    m_WebSocket->SendText(data);
    const DateTime now = Clock::LocalNow();
    Log::Info(Format("{0:D2}:{1:D2}:{2:D2}{3}", now.hour, now.minute, now.second, data));
}

void WebSocketClient::OnOpened() {
    Log::Info("连接成功！");
    OnAction_Opened(m_WebSocket);
    SyncConnectState(kOpened);
}

void WebSocketClient::OnClosed(std::uint16_t code, const std::string& reason) {
    Log::Info("关闭连接：" + reason);
    OnAction_Closed(m_WebSocket, code, reason);
    SyncConnectState(kClosed);
}

void WebSocketClient::OnError(const std::string& error) {
    Log::Error("错误消息：" + error);
    OnAction_Error(m_WebSocket, error);
    SyncConnectState(kError);
}

void WebSocketClient::OnText(std::string_view message) {
    Log::Info(Format("接收到消息：{0}", message));
    OnAction_MessageReceived(m_WebSocket, message);
}

void WebSocketClient::OnBinary(ByteSpan bytes) {
    OnAction_Binary(m_WebSocket, bytes);
    ReceivePkgHandle(bytes);
}

void WebSocketClient::OnFragment(const WebSocketFragment& fragment) {
    Log::Warning("接收到不完整帧的消息：" + ToUtf8(ToUtf32(AsText(fragment.data))));
    OnAction_IncompleteFrame(m_WebSocket, fragment);
}

void WebSocketClient::Describe(Type<WebSocketClient>& type) {
    using Self = WebSocketClient;
    DescribeAddressForms<&Self::Init>(type, "Init");
    DescribeAddressForms<&Self::ReInit>(type, "ReInit");
    DescribeAddressForms<&Self::Connect>(type, "Connect");
    type.Method("Connect", Overload<>(&Self::Connect))
        .Method("DisConnect", &Self::DisConnect)
        .Method("SendMessage", [](Self& client, std::int32_t msgType,
                                  const Value& data) { client.SendMessage(msgType, ByteArray::BytesOf(data)); })
        .Method("SendMessageBytes",
                [](Self& client, const Value& data) { client.SendMessageBytes(ByteArray::BytesOf(data)); })
        .Method("SendMessageString", &Self::SendMessageString)
        .Property("Instance", &Instance)
        .Property("IsCreate", &IsCreate)
        .Function("CreateInstance", &CreateInstance)
        .Function("ReleaseInstance", &ReleaseInstance)
        .Property("IsConnected", &Self::IsConnected)
        .Property("HttpRequest", &Self::HttpRequest)
        .Field("m_WebSocket", &Self::m_WebSocket, Script | ReadOnly)
        .Property("m_IsInit", [](const Self& client) { return static_cast<bool>(client.m_WebSocket); })
        .Field("Url", &Self::Url)
        .Field("OnAction_Opened", &Self::OnAction_Opened)
        .Field("OnAction_Closed", &Self::OnAction_Closed)
        .Field("OnAction_Error", &Self::OnAction_Error)
        .Field("OnAction_MessageReceived", &Self::OnAction_MessageReceived)
        .Field("OnAction_Binary", &Self::OnAction_Binary)
        .Field("OnAction_IncompleteFrame", &Self::OnAction_IncompleteFrame)
        .Field("ReceivePkgHandle", &Self::ReceivePkgHandle)
        .Field("SyncConnectState", &Self::SyncConnectState);
}

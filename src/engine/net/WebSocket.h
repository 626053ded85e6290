#pragma once

#include <map>
#include <memory>

#include "engine/net/Uri.h"
#include "engine/reflect/Event.h"

namespace Vessa {

class WebSocketLink;
struct WebSocketNews;

/// The HTTP request that opens a WebSocket. Changes count from the next `Open`.
class WebSocketRequest : public Shared {
public:
    explicit WebSocketRequest(Uri address) : address_(std::move(address)) {}

    const Uri& Address() const { return address_; }
    const std::map<std::string, std::string>& Headers() const { return headers_; }
    /// An empty value removes the header. Raises an `Error` for a text that would break the request's lines.
    void SetHeader(const std::string& name, const std::string& value);

    static void Describe(Type<WebSocketRequest>& type);

private:
    Uri address_;
    std::map<std::string, std::string> headers_;
};

/// A part of a message that is not its last.
struct WebSocketFragment {
    Bytes data;
    bool isText = false;

    static void Describe(Type<WebSocketFragment>& type);
};

/// A WebSocket client for "ws" and "wss" addresses; certificates are verified. The connection runs on a thread of its
/// own; everything here, the events too, belongs to the main thread. Every `Open` ends in one `OnClosed` or `OnError`.
class WebSocket : public Shared {
public:
    enum class State { Closed, Connecting, Open, Closing };

    static constexpr std::uint16_t kNormalClosure = 1000;
    /// The peer closed without giving a code.
    static constexpr std::uint16_t kNoCode = 1005;
    /// The connection ended without a closing handshake.
    static constexpr std::uint16_t kAbnormalClosure = 1006;
    /// A message beyond `kMaxMessageSize` arrived.
    static constexpr std::uint16_t kMessageTooBig = 1009;
    static constexpr std::size_t kMaxMessageSize = 64 << 20;

    /// An empty origin or protocol is not sent.
    explicit WebSocket(Uri address, const std::string& origin = {}, const std::string& protocol = {});

    const Ref<WebSocketRequest>& Request() const { return request_; }
    State GetState() const { return state_; }
    bool IsOpen() const { return state_ == State::Open; }

    /// Does nothing while it is connecting or open. The socket, and `user` with it, lives until the connection ends.
    void Open(const Ref<Shared>& user = nullptr);
    /// What was sent before still goes out.
    void Close(std::uint16_t code = kNormalClosure, std::string reason = {});

    /// A message waits while the socket is connecting, and is dropped when it is closing or closed.
    void SendText(std::string_view text);
    void SendBinary(ByteSpan bytes);

    static void Describe(Type<WebSocket>& type);

    Event<> OnOpened;
    /// With the close code and the reason.
    Event<std::uint16_t, const std::string&> OnClosed;
    Event<const std::string&> OnError;
    Event<std::string_view> OnText;
    Event<ByteSpan> OnBinary;
    /// The whole message follows as usual, once its last part is there.
    Event<const WebSocketFragment&> OnFragment;

private:
    static void DeliverNews();

    void Hear(WebSocketNews& news, bool isCurrent);
    void Send(ByteSpan payload, bool isText);

    Ref<WebSocketRequest> request_;
    std::shared_ptr<WebSocketLink> link_;
    State state_ = State::Closed;
};

}  // namespace Vessa

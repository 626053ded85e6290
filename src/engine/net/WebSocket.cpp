/*
 * Runs WebSockets from the main thread, while a WebSocketLink does the network work on its own
 * thread. Open starts a link and enters it in a process-wide list, which also keeps the socket and
 * its user alive. In the Events stage DeliverNews collects what the links have to tell and passes
 * it to Hear, which updates the state and raises the events. A socket opened again while closing
 * has two links for a time, so news is matched to its link, not just to its socket.
 */
#include "engine/net/WebSocket.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/frame/FrameLoop.h"
#include "engine/net/WebSocketLink.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

struct Connection {
    std::shared_ptr<WebSocketLink> link;
    Ref<WebSocket> socket;
    Ref<Shared> user;
};

struct Connections {
    std::vector<Connection> running;
    bool served = false;
};

void CloseAll() {
    constexpr std::uint16_t kGoingAway = 1001;
    // Emptying the list first means that DeliverNews finds none of these connections any more.
    const std::vector<Connection> running = std::exchange(Immortal<Connections>().running, {});
    // All are asked to close before the first is waited for, so their closing handshakes run side
    // by side instead of adding up their waits.
    for (const Connection& connection : running) connection.socket->Close(kGoingAway);
    for (const Connection& connection : running) connection.link->Finish();
}

bool IsControl(unsigned char byte) {
    return byte < ' ' || byte == 0x7F;
}

}  // namespace

void WebSocketRequest::SetHeader(const std::string& name, const std::string& value) {
    // A line break in either text would start a new header line, and a colon or space would end
    // the name early.
    if (name.empty() || name.find_first_of(": ") != name.npos || std::ranges::any_of(name + value, IsControl)) {
        throw Error("Not a valid request header");
    }
    if (value.empty()) {
        headers_.erase(name);
    } else {
        headers_[name] = value;
    }
}

void WebSocketRequest::Describe(Type<WebSocketRequest>& type) {
    type.Property("address", &WebSocketRequest::Address).Method("SetHeader", &WebSocketRequest::SetHeader);
}

void WebSocketFragment::Describe(Type<WebSocketFragment>& type) {
    type.Field("data", &WebSocketFragment::data).Field("isText", &WebSocketFragment::isText);
}

WebSocket::WebSocket(Uri address, const std::string& origin, const std::string& protocol)
    : request_(New<WebSocketRequest>(std::move(address))) {
    // SetHeader with an empty value erases a header that is not there, so an empty origin or
    // protocol leaves no trace.
    request_->SetHeader("Origin", origin);
    request_->SetHeader(WebSocketLink::kProtocolHeader, protocol);
}

void WebSocket::Open(const Ref<Shared>& user) {
    // Closing passes this check: the new link then replaces link_, while the old one stays listed
    // until its last news.
    if (state_ == State::Connecting || state_ == State::Open || FrameLoop::IsShuttingDown()) return;
    Connections& connections = Immortal<Connections>();
    // The first Open of the process registers the two callbacks, later ones find served already
    // true.
    if (!std::exchange(connections.served, true)) {
        FrameLoop::AddSystem(Stage::Events, DeliverNews);
        FrameLoop::AtShutdown(CloseAll);
    }
    // The link gets copies of address and headers and starts its thread at once. If that throws,
    // state_ is still unchanged.
    link_ = std::make_shared<WebSocketLink>(request_->Address(), request_->Headers());
    state_ = State::Connecting;
    connections.running.push_back({link_, this, user});
}

void WebSocket::Close(std::uint16_t code, std::string reason) {
    if (state_ == State::Closing || state_ == State::Closed) return;
    state_ = State::Closing;
    // While Connecting or Open, link_ is set; Hear drops it in the same step that sets Closed.
    link_->Close(code, std::move(reason));
}

void WebSocket::SendText(std::string_view text) {
    Send(AsBytes(text), true);
}

void WebSocket::SendBinary(ByteSpan bytes) {
    Send(bytes, false);
}

void WebSocket::Send(ByteSpan payload, bool isText) {
    if (state_ == State::Connecting || state_ == State::Open) link_->Send(payload, isText);
}

void WebSocket::DeliverNews() {
    std::vector<Connection>& running = Immortal<Connections>().running;
    // Handlers may call Open, which appends to running and could move its elements, so the loop
    // walks a copy. The copy also holds the socket and link until their news is delivered.
    for (const Connection& connection : std::vector(running)) {
        for (WebSocketNews& news : connection.link->TakeNews()) {
            if (news.IsLast()) std::erase_if(running, [&](const auto& other) { return other.link == connection.link; });
            // Whether the link is current is asked anew for each piece of news, since a handler of
            // the one before may have reopened the socket.
            Guarded([&] { connection.socket->Hear(news, connection.socket->link_ == connection.link); });
        }
    }
}

void WebSocket::Hear(WebSocketNews& news, bool isCurrent) {
    using enum WebSocketNews::Kind;
    // The state changes before the event is raised, so a handler of OnClosed or OnError can call
    // Open straight away.
    if (isCurrent && news.IsLast()) {
        state_ = State::Closed;
        link_.reset();
    }
    switch (news.kind) {
        case Opened:
            // After a Close during connecting the state is Closing, and a late Opened is
            // swallowed.
            if (!isCurrent || state_ != State::Connecting) return;
            state_ = State::Open;
            return OnOpened.Raise();
        // Messages have no such check: they are still raised while closing, and from a link that
        // has been replaced.
        case Message: return news.isText ? OnText.Raise(AsText(news.data)) : OnBinary.Raise(news.data);
        case Fragment: return OnFragment.Raise({std::move(news.data), news.isText});
        case Closed: return OnClosed.Raise(news.code, std::string(AsText(news.data)));
        case Failed: return OnError.Raise(std::string(AsText(news.data)));
    }
}

void WebSocket::Describe(Type<WebSocket>& type) {
    type.Property("request", &WebSocket::Request)
        .Property("state", &WebSocket::GetState)
        .Property("isOpen", &WebSocket::IsOpen)
        .Method("Close", &WebSocket::Close)
        .Defaults(kNormalClosure, "")
        .Method("SendText", &WebSocket::SendText)
        .Method("SendBinary", &WebSocket::SendBinary);
}

}  // namespace Vessa

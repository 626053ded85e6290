#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/net/Uri.h"

namespace Vessa {

/// Something that happened on a connection.
struct WebSocketNews {
    enum class Kind { Opened, Message, Fragment, Closed, Failed };

    Kind kind;
    /// The payload, the close reason or the error.
    Bytes data;
    bool isText = false;
    std::uint16_t code = 0;

    bool IsLast() const { return kind == Kind::Closed || kind == Kind::Failed; }
};

/// One connection of a `WebSocket`, from its first byte to its last, on a thread of its own.
class WebSocketLink {
public:
    static constexpr char kProtocolHeader[] = "Sec-WebSocket-Protocol";

    WebSocketLink(Uri address, std::map<std::string, std::string> headers);
    ~WebSocketLink();

    void Send(ByteSpan payload, bool isText);
    void Close(std::uint16_t code, std::string reason);
    std::vector<WebSocketNews> TakeNews();

    /// Leaves a closing handshake a moment to complete, then ends the thread.
    void Finish();

private:
    class Session;

    std::unique_ptr<Session> session_;
    std::thread thread_;
};

}  // namespace Vessa

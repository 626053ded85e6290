#pragma once

#include <string>

#include "engine/net/Socket.h"

/// The other end of a TCP connection: it listens on a free loopback port. Its calls block, for half a minute at most.
class TcpPeer {
public:
    TcpPeer();

    int Port() const { return port_; }
    /// Takes the next connection in place of the present one.
    void Accept();
    /// Connects to itself with a plain blocking socket, and accepts.
    Vessa::Descriptor ConnectPlainClient();

    void Send(std::string_view bytes);
    /// Less than `count` only when the connection ends.
    std::string Receive(std::size_t count);
    /// Up to the end of the first `marker`, or what came before the connection ended.
    std::string ReceiveThrough(std::string_view marker);
    /// Tells the other end that nothing more comes, and still hears it.
    void EndSending();
    void Close() { connection_ = {}; }
    /// Ends the connection with a reset.
    void Reset();

private:
    Vessa::Descriptor listener_;
    Vessa::Descriptor connection_;
    int port_ = 0;
};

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
    void Close() { connection_ = {}; }
    /// Ends the connection with a reset.
    void Reset();

private:
    Vessa::Descriptor listener_;
    Vessa::Descriptor connection_;
    int port_ = 0;
};

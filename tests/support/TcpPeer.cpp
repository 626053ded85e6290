/*
 * Plays one end of a TCP connection over loopback. The constructor listens, Accept stores a
 * connection, and sending and receiving work on that one, so Accept or ConnectPlainClient, which
 * calls it, must come first.
 */
#include "support/TcpPeer.h"

#include <cerrno>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using Vessa::Descriptor;

namespace {

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

template <class T>
void SetOption(const Descriptor& socket, int level, int name, const T& value) {
    setsockopt(socket.Number(), level, name, &value, sizeof value);
}

}  // namespace

TcpPeer::TcpPeer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Accepted connections inherit these.
    SetOption(listener_, SOL_SOCKET, SO_RCVTIMEO, timeval{.tv_sec = 30});
    // Small writes go out at once, without waiting for earlier ones to be acknowledged.
    SetOption(listener_, IPPROTO_TCP, TCP_NODELAY, 1);
    // Port 0 lets the system choose a free one; getsockname below tells which.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    auto* plain = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_.Number(), plain, size) != 0 || listen(listener_.Number(), SOMAXCONN) != 0) {
        throw Vessa::Error("Cannot listen");
    }
    getsockname(listener_.Number(), plain, &size);
    port_ = ntohs(address.sin_port);
}

void TcpPeer::Accept() {
    int accepted = -1;
    do {
        accepted = accept4(listener_.Number(), nullptr, nullptr, SOCK_CLOEXEC);
    } while (accepted < 0 && errno == EINTR);  // A fuzzer's timer rings now and then.
    connection_ = Descriptor(accepted);
}

Descriptor TcpPeer::ConnectPlainClient() {
    Descriptor client(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address = Loopback(port_);
    // The kernel completes the connection from the listener's queue, so one thread can connect
    // first and accept afterwards.
    if (connect(client.Number(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw Vessa::Error("Cannot connect");
    }
    Accept();
    return client;
}

void TcpPeer::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // With MSG_NOSIGNAL, a connection closed by the other end gives an error and not a
        // SIGPIPE. An interrupted call removes nothing and is tried again; any other error drops
        // the rest without a word.
        const ssize_t sent = send(connection_.Number(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno != EINTR) return;
        bytes.remove_prefix(std::max<ssize_t>(sent, 0));
    }
}

std::string TcpPeer::Receive(std::size_t count) {
    std::string bytes(count, '\0');
    bytes.resize(std::max<ssize_t>(0, recv(connection_.Number(), bytes.data(), count, MSG_WAITALL)));
    return bytes;
}

std::string TcpPeer::ReceiveThrough(std::string_view marker) {
    std::string bytes;
    while (!bytes.ends_with(marker)) {
        char next;
        // Reads single bytes so that what follows the marker stays in the socket for the next
        // call.
        const ssize_t count = recv(connection_.Number(), &next, 1, 0);
        if (count < 0 && errno == EINTR) continue;
        if (count != 1) break;
        bytes += next;
    }
    return bytes;
}

void TcpPeer::EndSending() {
    shutdown(connection_.Number(), SHUT_WR);
}

void TcpPeer::Reset() {
    // Lingering for zero seconds makes the close drop unsent data and send a reset in place of the
    // usual orderly end.
    SetOption(connection_, SOL_SOCKET, SO_LINGER, linger{.l_onoff = 1, .l_linger = 0});
    Close();
}

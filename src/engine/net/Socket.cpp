/*
 * Builds stoppable TCP and UDP calls on the system's non-blocking sockets. Where a call has to
 * block, it tries the operation first and then sleeps in WaitFor, which watches both the socket
 * and an eventfd that the stop token rings. Addresses stay in the system's own byte form and pass
 * through NativeAddress. A TCP socket must be connected before it receives or sends, and Close
 * wakes a thread that is blocked in either.
 */
#include "engine/net/Socket.h"

#include <cstring>
#include <memory>
#include <system_error>

#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

namespace Vessa {

/// A `SocketAddress` as the system's calls take and give it.
struct NativeAddress {
    static const sockaddr* Of(const SocketAddress& address) {
        return reinterpret_cast<const sockaddr*>(address.storage_.data());
    }
    static socklen_t SizeOf(const SocketAddress& address) { return address.size_; }

    static SocketAddress From(const void* native, socklen_t size) {
        SocketAddress address;
        // Cut to the storage, so the copy cannot overrun it. Bytes past the size stay zero, as the
        // defaulted comparison looks at the whole array.
        address.size_ = std::min<unsigned>(size, address.storage_.size());
        std::memcpy(address.storage_.data(), native, address.size_);
        return address;
    }
};

namespace {

constexpr int kHighestPort = 65535;

// The default argument is evaluated at the call, so nothing that may change errno can stand
// between the failed call and this one.
[[noreturn]] void ThrowSystemError(int code = errno) {
    throw Error(std::generic_category().message(code));
}

bool WouldBlock() {
    // An interrupted call counts as well, since it is simply tried again.
    return errno == EAGAIN || errno == EINTR;
}

Descriptor OpenSocket(AddressFamily family, int kind) {
    return Descriptor(
        socket(family == AddressFamily::IPv6 ? AF_INET6 : AF_INET, kind | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

/// Sleeps until the socket is ready for `events`, or has failed. False when stopped.
bool WaitFor(const Descriptor& socket, short events, const std::stop_token& stop) {
    // The alarm is declared before the callback, so the callback is gone before its descriptor
    // closes. If the stop was requested earlier, the callback runs at once and the poll returns
    // immediately.
    const Descriptor alarm(eventfd(0, EFD_CLOEXEC));
    const std::stop_callback ring(stop, [&] { eventfd_write(alarm.Number(), 1); });
    pollfd watched[] = {{socket.Number(), events}, {alarm.Number(), POLLIN}};
    while (poll(watched, std::size(watched), -1) < 0) {
        if (errno != EINTR) ThrowSystemError();
    }
    // A stop wins even when the socket is ready too.
    return !stop.stop_requested();
}

/// The system's error code, or 0.
int ConnectTo(const Descriptor& socket, const SocketAddress& address, const std::stop_token& stop) {
    if (connect(socket.Number(), NativeAddress::Of(address), NativeAddress::SizeOf(address)) == 0) return 0;
    // A non-blocking TCP connect goes on in the background. The socket turns writable when it ends
    // either way, and SO_ERROR then tells which.
    if (errno != EINPROGRESS) return errno;
    if (!WaitFor(socket, POLLOUT, stop)) return ECANCELED;
    int code = 0;
    socklen_t size = sizeof code;
    getsockopt(socket.Number(), SOL_SOCKET, SO_ERROR, &code, &size);
    return code;
}

}  // namespace

std::vector<SocketAddress> SocketAddress::Resolve(const std::string& host, int port) {
    if (port < 0 || port > kHighestPort) throw Error(Format("{0} is not a port", port));
    // The port is given in digits, so no service name is looked up. Naming the stream type avoids
    // getting each address once per socket type.
    const addrinfo wanted{.ai_flags = AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* first = nullptr;
    if (const int code = getaddrinfo(host.c_str(), ToText(port).c_str(), &wanted, &first); code != 0) {
        throw Error(Format("Could not resolve host '{0}': {1}", host, gai_strerror(code)));
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(first, &freeaddrinfo);
    std::vector<SocketAddress> addresses;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        addresses.push_back(NativeAddress::From(entry->ai_addr, entry->ai_addrlen));
    }
    return addresses;
}

std::string SocketAddress::OwnHostName() {
    char name[NI_MAXHOST] = {};
    // The last byte is held back, so the name stays terminated even if it is cut.
    if (gethostname(name, sizeof name - 1) != 0) ThrowSystemError();
    return name;
}

AddressFamily SocketAddress::Family() const {
    return NativeAddress::Of(*this)->sa_family == AF_INET6 ? AddressFamily::IPv6 : AddressFamily::IPv4;
}

std::string SocketAddress::Host() const {
    char host[NI_MAXHOST] = {};
    // If this fails, the buffer stays empty and so does the result.
    getnameinfo(NativeAddress::Of(*this), size_, host, sizeof host, nullptr, 0, NI_NUMERICHOST);
    return host;
}

int SocketAddress::Port() const {
    char port[NI_MAXSERV] = {};
    getnameinfo(NativeAddress::Of(*this), size_, nullptr, 0, port, sizeof port, NI_NUMERICSERV);
    return ParseInt(port).value_or(0);
}

Descriptor::Descriptor(int number) : number_(number) {
    if (number < 0) ThrowSystemError();
}

Descriptor::~Descriptor() {
    if (number_ >= 0) close(number_);
}

bool TcpSocket::Connect(std::span<const SocketAddress> addresses, std::stop_token stop) {
    // Thrown as it is when there are no addresses; otherwise the code of the last failed attempt
    // is thrown.
    int code = EDESTADDRREQ;
    for (const SocketAddress& address : addresses) {
        Descriptor attempt = OpenSocket(address.Family(), SOCK_STREAM);
        code = ConnectTo(attempt, address, stop);
        // Checked before the code, which is ECANCELED after a stop and must not count as a failed
        // address.
        if (stop.stop_requested()) return false;
        if (code != 0) continue;
        const int on = 1;
        // Small messages go out at once instead of being held back to be joined.
        setsockopt(attempt.Number(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        descriptor_ = std::move(attempt);
        // Set after the descriptor is in place, since other threads take it as leave to use that.
        // If Close comes at the same moment, either it sees connected_ and shuts the socket down,
        // or the check below sees closed_ and throws.
        connected_ = true;
        ExpectOpen();
        return true;
    }
    ThrowSystemError(code);
}

std::optional<std::size_t> TcpSocket::Receive(std::span<std::uint8_t> buffer, std::stop_token stop) {
    while (!stop.stop_requested()) {
        ExpectOpen();
        const ssize_t count = recv(descriptor_.Number(), buffer.data(), buffer.size(), 0);
        // Checked again because the shutdown in Close makes a blocked receive return 0, which
        // would otherwise look like the peer closing.
        ExpectOpen();
        if (count >= 0) return static_cast<std::size_t>(count);
        if (!WouldBlock()) ThrowSystemError();
        WaitFor(descriptor_, POLLIN, stop);
    }
    ExpectOpen();
    return std::nullopt;
}

void TcpSocket::Send(ByteSpan bytes, std::stop_token stop) {
    while (!bytes.empty() && !stop.stop_requested()) {
        ExpectOpen();
        // Without the flag, writing to a connection that the peer has closed would raise a signal
        // that ends the process by default.
        const ssize_t count = send(descriptor_.Number(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count >= 0) {
            // The system may take only a part: of 1000 bytes with 600 taken, the next round sends
            // the other 400.
            bytes = bytes.subspan(static_cast<std::size_t>(count));
        } else if (WouldBlock()) {
            WaitFor(descriptor_, POLLOUT, stop);
        } else if (!closed_) {
            ThrowSystemError();
        }
    }
}

void TcpSocket::Close() {
    // The descriptor stays, so that a blocked thread cannot meet its number given to another file.
    if (!closed_.exchange(true) && connected_) shutdown(descriptor_.Number(), SHUT_RDWR);
}

void TcpSocket::ExpectOpen() const {
    if (!IsConnected()) throw SocketClosed("The socket is closed");
}

void TcpSocket::Describe(Type<TcpSocket>& type) {
    type.Property("isConnected", &TcpSocket::IsConnected).Method("Close", &TcpSocket::Close);
}

UdpSocket::UdpSocket(AddressFamily family) : descriptor_(OpenSocket(family, SOCK_DGRAM)) {}

UdpSocket UdpSocket::BoundTo(const SocketAddress& address) {
    UdpSocket udp(address.Family());
    if (bind(udp.descriptor_.Number(), NativeAddress::Of(address), NativeAddress::SizeOf(address)) != 0) {
        ThrowSystemError();
    }
    return udp;
}

UdpSocket UdpSocket::ConnectedTo(const SocketAddress& peer) {
    UdpSocket udp(peer.Family());
    // For UDP this sends nothing; it only fixes the peer, so it does not wait.
    if (const int code = ConnectTo(udp.descriptor_, peer, {}); code != 0) ThrowSystemError(code);
    return udp;
}

SocketAddress UdpSocket::LocalAddress() const {
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    if (getsockname(descriptor_.Number(), reinterpret_cast<sockaddr*>(&local), &size) != 0) ThrowSystemError();
    return NativeAddress::From(&local, size);
}

void UdpSocket::Send(ByteSpan bytes, const SocketAddress& receiver) {
    sendto(descriptor_.Number(), bytes.data(), bytes.size(), MSG_NOSIGNAL, NativeAddress::Of(receiver),
           NativeAddress::SizeOf(receiver));
}

std::optional<UdpSocket::Datagram> UdpSocket::Receive() {
    for (;;) {
        sockaddr_storage sender{};
        socklen_t size = sizeof sender;
        // MSG_TRUNC makes the call return the datagram's real length. One of 1500 bytes exceeds
        // the buffer's 1400 and is skipped for the next; one of exactly 1400 is returned.
        const ssize_t count = recvfrom(descriptor_.Number(), buffer_.data(), buffer_.size(), MSG_TRUNC,
                                       reinterpret_cast<sockaddr*>(&sender), &size);
        if (count < 0 && WouldBlock()) return std::nullopt;
        if (count < 0) ThrowSystemError();
        if (count <= std::ssize(buffer_)) {
            return Datagram{{buffer_.data(), static_cast<std::size_t>(count)}, NativeAddress::From(&sender, size)};
        }
    }
}

bool UdpSocket::WaitForDatagram(std::stop_token stop) {
    return WaitFor(descriptor_, POLLIN, stop);
}

}  // namespace Vessa

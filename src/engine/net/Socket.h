#pragma once

#include <array>
#include <atomic>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Error.h"
#include "engine/object/Ref.h"

// Plain sockets. A failure raises an `Error` with the system's reason.
namespace Vessa {

enum class AddressFamily { IPv4, IPv6 };

/// An IP address and a port.
class SocketAddress {
public:
    /// Asks the system's name service, which may take long. Raises an `Error` rather than give none.
    static std::vector<SocketAddress> Resolve(const std::string& host, int port);
    static std::string OwnHostName();

    AddressFamily Family() const;
    /// In numbers.
    std::string Host() const;
    int Port() const;

    bool operator==(const SocketAddress&) const = default;

private:
    friend struct NativeAddress;

    alignas(8) std::array<std::uint8_t, 32> storage_{};
    unsigned size_ = 0;
};

/// The socket was used after `Close`.
class SocketClosed : public Error {
public:
    using Error::Error;
};

/// Owns a file descriptor.
class Descriptor {
public:
    Descriptor() = default;
    /// Raises the system's last error for a negative one.
    explicit Descriptor(int number);
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor();

    int Number() const { return number_; }

private:
    int number_ = -1;
};

/// A TCP connection with calls that block until they are done or their stop is requested. It is made and destroyed on
/// the main thread; in between, one thread may connect and then receive while another sends, and any may close it.
class TcpSocket : public Shared {
public:
    /// Tries the addresses in turn. False when stopped.
    bool Connect(std::span<const SocketAddress> addresses, std::stop_token stop = {});
    /// The number of bytes, which is 0 once the peer has closed; nothing when stopped.
    std::optional<std::size_t> Receive(std::span<std::uint8_t> buffer, std::stop_token stop = {});
    /// Sends all of it, unless stopped.
    void Send(ByteSpan bytes, std::stop_token stop = {});

    /// Receiving and sending raise `SocketClosed` from now on, also where they are blocked.
    void Close();
    bool IsConnected() const { return connected_ && !closed_; }

    static void Describe(Type<TcpSocket>& type);

private:
    void ExpectOpen() const;

    Descriptor descriptor_;
    std::atomic<bool> connected_ = false;
    std::atomic<bool> closed_ = false;
};

/// A UDP socket. Only `WaitForDatagram` blocks.
class UdpSocket {
public:
    struct Datagram {
        /// Valid until the next `Receive`.
        ByteSpan bytes;
        SocketAddress sender;
    };

    /// Longer datagrams are dropped.
    static constexpr std::size_t kMaxDatagram = 1400;

    /// Hears anyone. Port 0 picks a free one.
    static UdpSocket BoundTo(const SocketAddress& address);
    /// Hears only `peer`.
    static UdpSocket ConnectedTo(const SocketAddress& peer);

    SocketAddress LocalAddress() const;

    /// A datagram that cannot be sent is lost, like any other.
    void Send(ByteSpan bytes, const SocketAddress& receiver);
    /// Nothing when none is waiting.
    std::optional<Datagram> Receive();
    /// False when stopped.
    bool WaitForDatagram(std::stop_token stop);

private:
    explicit UdpSocket(AddressFamily family);

    Descriptor descriptor_;
    std::array<std::uint8_t, kMaxDatagram> buffer_{};
};

}  // namespace Vessa

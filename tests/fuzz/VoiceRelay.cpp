// What the voice relay hears from its clients: datagrams from several addresses, each of which it reads as a packet
// and answers or passes on. The input is a row of datagrams (see VoiceDatagrams.h), each after the number of the
// client that sends it, to a relay of its own.

#include <chrono>
#include <thread>

#include "FuzzTarget.h"
#include "VoiceDatagrams.h"
#include "engine/voice/VoicePacket.h"
#include "engine/voice/VoiceRelay.h"

namespace {

using namespace Vessa;

/// A relay may take this long to answer once it has read what came before.
constexpr auto kPatience = std::chrono::seconds(5);

SocketAddress AddressOf(const VoiceRelay& relay) {
    const std::string address = relay.Address();
    return SocketAddress::Resolve("127.0.0.1", std::stoi(address.substr(address.find(':') + 1))).front();
}

/// Once the relay has answered a client of its own, it has read every datagram sent before.
void AwaitAnswer(const SocketAddress& relay) {
    UdpSocket last = UdpSocket::ConnectedTo(relay);
    last.Send(VoicePacket{VoicePacket::Kind::Join, 0, 0, AsBytes("last\nroom")}.Write(), relay);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!last.Receive()) {
        if (std::chrono::steady_clock::now() > deadline) std::abort();  // The relay hangs.
        std::this_thread::yield();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const VoiceRelay relay;
    const SocketAddress address = AddressOf(relay);
    std::vector<UdpSocket> clients;
    for (int i = 0; i < Fuzz::kVoiceClients; ++i) clients.push_back(UdpSocket::ConnectedTo(address));
    for (const auto& [client, datagram] : Fuzz::SentDatagrams({data, size})) clients[client].Send(datagram, address);
    AwaitAnswer(address);
    return 0;
}

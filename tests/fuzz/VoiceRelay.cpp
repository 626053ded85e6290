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
/// A join that is not answered in this time is sent again, as a client does.
constexpr auto kCallInterval = std::chrono::milliseconds(100);
/// Datagrams sent before the relay has read them all: few enough for its socket to hold, which drops what it cannot.
constexpr std::size_t kBatch = 64;

SocketAddress AddressOf(const VoiceRelay& relay) {
    const std::string address = relay.Address();
    return SocketAddress::Resolve("127.0.0.1", std::stoi(address.substr(address.find(':') + 1))).front();
}

/// Once the relay has answered a new client of the target's own, it has read every datagram sent before.
void AwaitAnswer(const SocketAddress& relay) {
    UdpSocket last = UdpSocket::ConnectedTo(relay);
    const Bytes join = VoicePacket{VoicePacket::Kind::Join, 0, 0, AsBytes("last\nroom")}.Write();
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (auto nextCall = std::chrono::steady_clock::now(); !last.Receive(); std::this_thread::yield()) {
        const auto now = std::chrono::steady_clock::now();
        if (now > deadline) std::abort();  // The relay hangs.
        if (now < nextCall) continue;
        last.Send(join, relay);
        nextCall = now + kCallInterval;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const VoiceRelay relay;
    const SocketAddress address = AddressOf(relay);
    std::vector<UdpSocket> clients;
    for (int i = 0; i < Fuzz::kVoiceClients; ++i) clients.push_back(UdpSocket::ConnectedTo(address));
    const std::vector<std::pair<int, ByteSpan>> sent = Fuzz::SentDatagrams({data, size});
    for (std::size_t i = 0; i < sent.size(); ++i) {
        clients[sent[i].first].Send(sent[i].second, address);
        if ((i + 1) % kBatch == 0) AwaitAnswer(address);
    }
    AwaitAnswer(address);
    return 0;
}

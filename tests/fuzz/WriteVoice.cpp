// Writes the seeds of the voice targets, as their rows of datagrams: what a real relay sends a client, and what its
// clients send it.
//   fuzz-voice OUT
// In OUT/VoiceDatagrams: "joined", the roster of a client alone in its room; "talk", all that the client hears while a
// second one joins, talks with a few frames lost and one late, and leaves; "refused", the relay's answer to a join
// under a user id that is taken. In OUT/VoiceRelay: "talk", what the clients sent the relay meanwhile, each datagram
// after its client's number.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "VoiceDatagrams.h"
#include "engine/audio/Microphone.h"
#include "engine/frame/FrameLoop.h"
#include "engine/voice/VoiceCodec.h"
#include "engine/voice/VoicePacket.h"
#include "engine/voice/VoiceRelay.h"

namespace {

using namespace Vessa;
using Kind = VoicePacket::Kind;

constexpr std::string_view kRoom = "app\nroom";
constexpr int kFrames = 12;

/// A client of the relay, which keeps what it hears, and adds what it sends to the row of all that the clients sent.
struct Client {
    Client(const SocketAddress& relay, std::uint8_t number, Bytes& sent)
        : socket(UdpSocket::ConnectedTo(relay)), relay(relay), number(number), sent(sent) {}

    void Send(Kind kind, std::uint32_t user, std::uint32_t sequence = 0, ByteSpan payload = {}) {
        const Bytes datagram = VoicePacket{kind, user, sequence, payload}.Write();
        socket.Send(datagram, relay);
        sent.push_back(number);
        Fuzz::AppendDatagram(sent, datagram);
    }

    /// Waits up to two seconds for `count` more datagrams.
    bool Hears(std::size_t count) {
        for (int wait = 0; wait < 2000 && count > 0; ++wait) {
            while (count > 0) {
                const std::optional<UdpSocket::Datagram> datagram = socket.Receive();
                if (!datagram) break;
                Fuzz::AppendDatagram(heard, datagram->bytes);
                --count;
            }
            if (count > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return count == 0;
    }

    UdpSocket socket;
    SocketAddress relay;
    std::uint8_t number;
    Bytes& sent;
    Bytes heard;
};

/// A tone's Opus frames, as the microphone's recorder makes them.
std::vector<Bytes> Spoken() {
    Microphone::SetSource([phase = 0.0](std::span<std::int16_t> samples) mutable {
        for (std::int16_t& sample : samples) {
            sample = static_cast<std::int16_t>(8000 * std::sin(phase));
            phase += 2 * std::numbers::pi * Fuzz::kSpokenHertz / Microphone::kSampleRate;
        }
    });
    VoiceRecorder recorder;
    std::vector<Bytes> frames;
    while (frames.size() < kFrames) {
        FrameLoop::Step(0.02);
        while (std::optional<Bytes> frame = recorder.NextFrame()) frames.push_back(std::move(*frame));
    }
    return frames;
}

bool Write(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s OUT\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const std::vector<Bytes> frames = Spoken();
    const VoiceRelay relay;
    const std::string address = relay.Address();
    const SocketAddress at = SocketAddress::Resolve("127.0.0.1", std::stoi(address.substr(address.find(':') + 1))).front();
    Bytes sent;
    Client listener(at, 0, sent), speaker(at, 1, sent), late(at, 2, sent);
    listener.Send(Kind::Join, 0, 0, AsBytes(kRoom));
    bool heard = listener.Hears(1);
    const Bytes joined = listener.heard;
    // The roster again, with the speaker in it, then its frames but the fourth and fifth, with the third after the sixth.
    speaker.Send(Kind::Join, 0, 0, AsBytes(kRoom));
    heard &= listener.Hears(1);
    constexpr std::uint32_t kOrder[] = {0, 1, 5, 2, 6, 7, 8, 9, 10, 11};
    for (const std::uint32_t sequence : kOrder) speaker.Send(Kind::Sound, 0, sequence, frames[sequence]);
    heard &= listener.Hears(std::size(kOrder));
    late.Send(Kind::Join, 0, 0, AsBytes(kRoom));
    speaker.Send(Kind::Leave, 0);
    // The third client's join adds it to the roster, and the speaker's leave is passed on.
    heard &= listener.Hears(2) && late.Hears(1);
    listener.Send(Kind::Join, 0, 0, AsBytes(kRoom));
    heard &= listener.Hears(1);

    // Under the late client's id, another is refused.
    Client refused(at, 2, sent);
    const std::optional<VoicePacket> roster = VoicePacket::Read(Fuzz::Datagrams(late.heard).front());
    refused.Send(Kind::Join, roster ? roster->user : 0, 0, AsBytes(kRoom));
    heard &= refused.Hears(1);
    if (!heard) {
        std::fprintf(stderr, "%s: the relay did not answer\n", argv[0]);
        return 1;
    }
    std::filesystem::create_directories(out + "/VoiceDatagrams");
    std::filesystem::create_directories(out + "/VoiceRelay");
    return Write(out + "/VoiceDatagrams/joined", joined) && Write(out + "/VoiceDatagrams/talk", listener.heard) &&
                   Write(out + "/VoiceDatagrams/refused", refused.heard) && Write(out + "/VoiceRelay/talk", sent)
               ? 0
               : 1;
}

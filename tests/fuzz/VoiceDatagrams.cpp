// What a voice client hears from the relay it joined: datagrams on its UDP socket, which it reads as packets, a
// roster's users and each speaker's Opus frames, which it decodes to play them. The input is a row of datagrams (see
// VoiceDatagrams.h) that a stand-in for the relay sends to a real channel, from the address that the channel joined.
// A fuzzer's input arrives all in one frame; a seed arrives as the relay sent it, a datagram a frame, so that what its
// speaker says is mixed before the speaker leaves, and the mix is tapped to hear it.

#include "VoiceDatagrams.h"

#include <algorithm>
#include <thread>

#include "FuzzTarget.h"
#include "engine/audio/AudioOutput.h"
#include "engine/base/Format.h"
#include "engine/voice/RelayChannel.h"
#include "support/MixMeter.h"

namespace {

using namespace Vessa;

/// As many as a channel reads in one frame, which is all that a fuzzer's input runs.
constexpr std::size_t kMaxDatagrams = 1000;
/// How far apart a speaker sends its frames.
constexpr float kVoiceFrameSeconds = 0.02f;

UdpSocket& Relay() {
    static UdpSocket relay = UdpSocket::BoundTo(SocketAddress::Resolve("127.0.0.1", 0).front());
    return relay;
}

/// Frames of a new channel, until it has called the relay; the address that it called from.
SocketAddress Joined(RelayChannel& channel) {
    for (;;) {
        channel.Update(1);
        if (const std::optional<UdpSocket::Datagram> call = Relay().Receive()) return call->sender;
        std::this_thread::yield();
    }
}

MixMeter& Mix() {
    static MixMeter mix;
    return mix;
}

bool HoldsSpeech(const std::vector<ByteSpan>& datagrams) {
    return std::ranges::any_of(datagrams, [](ByteSpan datagram) {
        const std::optional<VoicePacket> packet = VoicePacket::Read(datagram);
        return packet && packet->kind == VoicePacket::Kind::Sound;
    });
}

/// One datagram a frame, as a relay sends them in time, so that a speaker's frames are mixed before its leave drops
/// its player: speech among them must be heard.
void SendInTime(RelayChannel& channel, const SocketAddress& client, const std::vector<ByteSpan>& datagrams) {
    for (const ByteSpan datagram : datagrams) {
        Relay().Send(datagram, client);
        channel.Update(1);
        FrameLoop::Step(kVoiceFrameSeconds);
    }
    const MixMeter::Recording heard = Mix().Latest(kVoiceFrameSeconds * static_cast<float>(datagrams.size()));
    const bool spoken = heard.Level(Fuzz::kSpokenHertz) > 5 * kSilence;
    Fuzz::ExpectOfASeed(spoken || !HoldsSpeech(datagrams), "holds speech that the mix did not play");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const SocketAddress address = Relay().LocalAddress();
    Application::SetSetting("voiceRelay", Format("{0}:{1}", address.Host(), address.Port()));
    // A channel plays what it hears only where there is a mix to play it into, which the meter takes.
    Mix();
    if (!AudioOutput::Open()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<VoiceNotice> notices;
    {
        RelayChannel channel("app", {"room", 7}, notices);
        const SocketAddress client = Joined(channel);
        const std::size_t before = notices.size();
        std::vector<ByteSpan> datagrams = Fuzz::Datagrams({data, size});
        if (datagrams.size() > kMaxDatagrams) datagrams.resize(kMaxDatagrams);
        if (Fuzz::RunsASeed()) {
            SendInTime(channel, client, datagrams);
        } else {
            for (const ByteSpan datagram : datagrams) Relay().Send(datagram, client);
            channel.Update(1);
        }
        // A seed is what a real relay sent: the channel tells of it (that it joined, who else did, or why not).
        Fuzz::ExpectOfASeed(notices.size() > before, "told nothing of what the relay sent");
    }
    // What the channel sent as it went: its calls and its leave.
    while (Relay().Receive()) {
    }
    Fuzz::EndFrame();
    return 0;
}

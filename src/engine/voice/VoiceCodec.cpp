/*
 * Turns microphone sound into Opus frames and received frames back into queued sound. Both
 * directions work in mono steps of 20 ms, and each object keeps its codec state in a byte buffer
 * of its own. `VoicePlayer::Add` puts the sequence in order, and `Decode` feeds the playback
 * queue.
 */
#include "engine/voice/VoiceCodec.h"

#include <array>

#include <opus.h>

namespace Vessa {
namespace {

constexpr int kFramesPerSecond = 50;
constexpr int kBitsPerSecond = 32000;
// At 32000 bits and 50 frames a second a frame averages 80 bytes, so this leaves ample room for
// peaks.
constexpr std::size_t kMaxFrameSize = 400;
/// In frames: the reserve that playing starts with, and the delay beyond which sound is dropped to catch up.
constexpr std::size_t kReserve = 3;
constexpr std::size_t kMaxBacklog = 25;
constexpr int kMaxConcealed = 3;
/// A larger step back is a speaker who has started counting anew.
constexpr int kMaxLateness = kFramesPerSecond;

using Samples = std::array<std::int16_t, Microphone::kSampleRate / kFramesPerSecond>;

template <class State>
State* StateIn(Bytes& memory) {
    return reinterpret_cast<State*>(memory.data());
}

}  // namespace

VoiceRecorder::VoiceRecorder() : microphone_(Microphone::Open()), encoder_(opus_encoder_get_size(1)) {
    opus_encoder_init(StateIn<OpusEncoder>(encoder_), Microphone::kSampleRate, 1, OPUS_APPLICATION_VOIP);
    opus_encoder_ctl(StateIn<OpusEncoder>(encoder_), OPUS_SET_BITRATE(kBitsPerSecond));
}

std::optional<Bytes> VoiceRecorder::NextFrame() {
    Samples samples;
    if (!microphone_->Read(samples)) return std::nullopt;
    Bytes frame(kMaxFrameSize);
    const int size =
        opus_encode(StateIn<OpusEncoder>(encoder_), samples.data(), samples.size(), frame.data(), kMaxFrameSize);
    // A negative size is an error code; the caller sees it as no frame.
    if (size <= 0) return std::nullopt;
    frame.resize(size);
    return frame;
}

VoicePlayer::VoicePlayer() : decoder_(opus_decoder_get_size(1)) {
    opus_decoder_init(StateIn<OpusDecoder>(decoder_), Microphone::kSampleRate, 1);
}

void VoicePlayer::Add(std::uint32_t sequence, ByteSpan frame) {
    // The signed difference stays right when the counter wraps. If 10 is expected and 12 comes, 2
    // are lost: two concealed frames precede it and 13 is expected next. A late 11 then gives -2
    // and is dropped.
    const auto lost = static_cast<std::int32_t>(sequence - expected_.value_or(sequence));
    if (lost < 0 && lost >= -kMaxLateness) return;
    expected_ = sequence + 1;
    if (lost <= kMaxConcealed) {
        for (int i = 0; i < lost; ++i) Decode({});
    }
    Decode(frame);
}

void VoicePlayer::Decode(ByteSpan frame) {
    Samples samples;
    const int count = opus_decode(StateIn<OpusDecoder>(decoder_), frame.data(), static_cast<opus_int32>(frame.size()),
                                  samples.data(), samples.size(), 0);
    // Decoding comes before the backlog check, so the decoder's state keeps up even when the sound
    // is dropped.
    const std::size_t waiting = playback_.DropPlayed();
    if (count <= 0 || waiting >= kMaxBacklog) return;
    playback_.Enqueue(std::make_shared<SoundBuffer>(std::span(samples).first(count), 1, Microphone::kSampleRate));
    if (waiting + 1 >= kReserve) playback_.Play();
}

}  // namespace Vessa

#pragma once

// How the voice targets and their seed writer hold several datagrams in one input: each after its length, as a
// 16-bit little-endian number, and for the relay's target after the number of the client that sends it, one byte
// before the length. A length beyond the input's end takes what is left.

#include <vector>

#include "engine/base/Bytes.h"

namespace Fuzz {

/// The datagram at the input's start, after its length, which it takes from the input of at least two bytes.
inline Vessa::ByteSpan TakeDatagram(Vessa::ByteSpan& input) {
    const std::size_t length = std::min<std::size_t>(input[0] | input[1] << 8, input.size() - 2);
    const Vessa::ByteSpan datagram = input.subspan(2, length);
    input = input.subspan(2 + length);
    return datagram;
}

inline std::vector<Vessa::ByteSpan> Datagrams(Vessa::ByteSpan input) {
    std::vector<Vessa::ByteSpan> datagrams;
    while (input.size() >= 2) datagrams.push_back(TakeDatagram(input));
    return datagrams;
}

/// The tone that the speaker of the talk seeds hums.
inline constexpr float kSpokenHertz = 440;

/// How many clients the relay's target sends from; their numbers are taken modulo this.
inline constexpr int kVoiceClients = 3;

/// Each datagram, after the client that sends it.
inline std::vector<std::pair<int, Vessa::ByteSpan>> SentDatagrams(Vessa::ByteSpan input) {
    std::vector<std::pair<int, Vessa::ByteSpan>> sent;
    while (input.size() >= 3) {
        const int client = input[0] % kVoiceClients;
        input = input.subspan(1);
        sent.emplace_back(client, TakeDatagram(input));
    }
    return sent;
}

inline void AppendDatagram(Vessa::Bytes& input, Vessa::ByteSpan datagram) {
    input.push_back(static_cast<std::uint8_t>(datagram.size()));
    input.push_back(static_cast<std::uint8_t>(datagram.size() >> 8));
    input.insert(input.end(), datagram.begin(), datagram.end());
}

}  // namespace Fuzz

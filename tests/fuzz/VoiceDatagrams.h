#pragma once

// How the voice targets and their seed writer hold several datagrams in one input: each after its length, as a
// 16-bit little-endian number. A length beyond the input's end takes what is left.

#include <vector>

#include "engine/base/Bytes.h"

namespace Fuzz {

inline std::vector<Vessa::ByteSpan> Datagrams(Vessa::ByteSpan input) {
    std::vector<Vessa::ByteSpan> datagrams;
    while (input.size() >= 2) {
        const std::size_t length = std::min<std::size_t>(input[0] | input[1] << 8, input.size() - 2);
        datagrams.push_back(input.subspan(2, length));
        input = input.subspan(2 + length);
    }
    return datagrams;
}

inline void AppendDatagram(Vessa::Bytes& input, Vessa::ByteSpan datagram) {
    input.push_back(static_cast<std::uint8_t>(datagram.size()));
    input.push_back(static_cast<std::uint8_t>(datagram.size() >> 8));
    input.insert(input.end(), datagram.begin(), datagram.end());
}

}  // namespace Fuzz

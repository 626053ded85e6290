#pragma once

#include "engine/Vocabulary.h"
#include "engine/assets/Stream.h"

namespace Tessel {

/// The package code's one scratch buffer. Main thread only.
class ByteBuffer {
public:
    static constexpr std::int64_t readBlockCount = 4096;

    static std::span<std::uint8_t> GetCacheBuffer();
};

/// Fills `buffer` from that position; raises an `Error` when the stream ends first.
void ReadAt(Stream& stream, std::int64_t position, std::span<std::uint8_t> buffer);
void WriteAt(Stream& stream, std::int64_t position, ByteSpan bytes);
Bytes ReadWhole(Stream& stream);
/// From the stream's position to its end, as 32 lower-case digits.
std::string Md5OfRest(Stream& stream);

}  // namespace Tessel

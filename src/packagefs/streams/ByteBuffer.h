#pragma once

#include <memory>

#include "engine/Vocabulary.h"
#include "engine/assets/Stream.h"

namespace Tessel {

/// The package code's one scratch buffer. Main thread only, and one user at a time.
class ByteBuffer {
public:
    static constexpr std::int64_t readBlockCount = 4096;

    static std::span<std::uint8_t> GetCacheBuffer();
    /// The shared buffer when `length` fits it, else a new one of exactly `length` bytes. Use only `length` bytes.
    static std::shared_ptr<Bytes> GetCacheBuffer(std::size_t length);
    /// Buffers are not pooled: a new one goes with its last owner, and the shared one stays.
    static void Recycle(const std::shared_ptr<Bytes>& /*bytes*/) {}

private:
    static const std::shared_ptr<Bytes>& SharedBuffer();
};

/// Fills `buffer` from that position; raises an `Error` when the stream ends first.
void ReadAt(Stream& stream, std::int64_t position, std::span<std::uint8_t> buffer);
void WriteAt(Stream& stream, std::int64_t position, ByteSpan bytes);
Bytes ReadWhole(Stream& stream);
/// From the stream's position to its end, as 32 lower-case digits.
std::string Md5OfRest(Stream& stream);

}  // namespace Tessel

/*
 * Provides the shared scratch buffer and the helpers that read, write and hash streams by
 * position.
 */
#include "packagefs/streams/ByteBuffer.h"

#include <utility>

#include "engine/data/Md5.h"

namespace Tessel {

std::span<std::uint8_t> ByteBuffer::GetCacheBuffer() {
    return *SharedBuffer();
}

std::shared_ptr<Bytes> ByteBuffer::GetCacheBuffer(std::size_t length) {
    // A request for 10 bytes gets the whole 4096-byte buffer, one for 5000 gets its own. The
    // comparison is between a signed and an unsigned number, so std::cmp_less_equal is used.
    return std::cmp_less_equal(length, readBlockCount) ? SharedBuffer() : std::make_shared<Bytes>(length);
}

const std::shared_ptr<Bytes>& ByteBuffer::SharedBuffer() {
    static const auto cacheBuffer = std::make_shared<Bytes>(readBlockCount);
    return cacheBuffer;
}

void ReadAt(Stream& stream, std::int64_t position, std::span<std::uint8_t> buffer) {
    stream.SetPosition(position);
    // A single Read has to fill the buffer; a short count is an error, not a reason to read on.
    if (stream.Read(buffer) != buffer.size()) throw Error("the file ends too early");
}

void WriteAt(Stream& stream, std::int64_t position, ByteSpan bytes) {
    stream.SetPosition(position);
    stream.Write(bytes);
}

Bytes ReadWhole(Stream& stream) {
    Bytes content(stream.Length());
    ReadAt(stream, 0, content);
    return content;
}

std::string Md5OfRest(Stream& stream) {
    // This overwrites the shared buffer, so a caller must not still need anything it holds there.
    const std::span<std::uint8_t> buffer = ByteBuffer::GetCacheBuffer();
    Md5 md5;
    while (const std::size_t count = stream.Read(buffer)) md5.Add(buffer.first(count));
    return md5.Finish();
}

}  // namespace Tessel

/*
 * Reuses byte arrays by moving them out of and back into a map sorted by length.
 */
#include "packagefs/streams/BytePool.h"

namespace Tessel {

BytePool BytePool::lua;

Bytes BytePool::GetByte(std::size_t length) {
    // With arrays of 100 and 400 bytes pooled, a request for 150 takes the 400, so callers must
    // not take size() for the length they asked for.
    const auto found = bytesDic.lower_bound(length);
    return found == bytesDic.end() ? Bytes(length) : std::move(bytesDic.extract(found).mapped());
}

std::shared_ptr<Bytes> BytePool::GetByteTemp(std::size_t length, std::size_t minSize) {
    if (length > minSize) return std::make_shared<Bytes>(length);
    if (!ByteTemp || ByteTemp->size() < minSize) ByteTemp = std::make_shared<Bytes>(minSize);
    return ByteTemp;
}

void BytePool::Recycle(Bytes bytes) {
    const std::size_t length = bytes.size();
    bytesDic.try_emplace(length, std::move(bytes));
}

}  // namespace Tessel

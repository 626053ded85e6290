#pragma once

#include <map>
#include <memory>

#include "engine/Vocabulary.h"

namespace Tessel {

/// Byte arrays for reuse, at most one of each length. Main thread only.
class BytePool {
public:
    /// The script reader's.
    static BytePool lua;

    /// Takes out the shortest pooled array of at least `length` bytes, or makes one of exactly that many.
    Bytes GetByte(std::size_t length);
    /// The one shared array, of at least `minSize` bytes, when `length` fits that; else a new one of `length` bytes.
    std::shared_ptr<Bytes> GetByteTemp(std::size_t length, std::size_t minSize);
    /// Dropped when an array of that length is pooled already.
    void Recycle(Bytes bytes);
    void Release() { bytesDic.clear(); }

private:
    std::map<std::size_t, Bytes> bytesDic;
    std::shared_ptr<Bytes> ByteTemp;
};

}  // namespace Tessel

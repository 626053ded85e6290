#pragma once

#include <memory>

#include "core/buffers/StreamBuffer.h"

namespace CustomDataStruct {

/// Stream buffers and byte arrays, reused by their exact size, oldest first. They come zeroed. Any thread.
///
/// Scripts get theirs from shelves of their own: a script may keep a handle to what it has recycled, which must
/// therefore never reach another thread.
class StreamBufferPool {
public:
    /// An array is dropped when more than this many are idle.
    static constexpr int BUFFER_POOL_SIZE = 500;

    // A size must be above 0.
    static std::unique_ptr<StreamBuffer> GetStream(int expectedSize, bool canWrite, bool canRead);
    static Bytes GetBuffer(int expectedSize);
    static Bytes DeepCopy(ByteSpan bytes);

    // Empty ones are ignored.
    static void RecycleStream(std::unique_ptr<StreamBuffer> stream);
    static void RecycleBuffer(Bytes buffer);

    // How many are idle.
    static int streamCount();
    static int bufferCount();

    /// A pooled array with a copy of `bytes`, which may not be empty. Main thread only.
    static Ref<ByteArray> CopyForScript(ByteSpan bytes);
    /// Takes such an array back. Main thread only.
    static void RecycleScriptArray(const Ref<ByteArray>& array);

    static void Describe(Type<StreamBufferPool>& type);
};

}  // namespace CustomDataStruct

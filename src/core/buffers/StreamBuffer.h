#pragma once

#include "core/buffers/MemoryStream.h"

namespace CustomDataStruct {

/// A byte array of fixed size with a stream, a reader and a writer over it. A range outside it raises an `Error`.
/// One that no script has seen may be handed from thread to thread, whole.
class StreamBuffer : public Shared {
public:
    StreamBuffer(int bufferSize, bool canWrite, bool canRead);

    void SetOperate(bool canWrite, bool canRead);
    bool canWrite() const { return canWrite_; }
    bool canRead() const { return canRead_; }
    /// 0 after `Dispose`.
    int size() const { return mBuffer ? static_cast<int>(mBuffer->Length()) : 0; }

    std::span<std::uint8_t> Data() const { return mBuffer ? mBuffer->Data() : std::span<std::uint8_t>(); }
    const Ref<ByteArray>& GetBuffer() const { return mBuffer; }

    // Each is made on first use, and raises an `Error` where the flags forbid it.
    MemoryStream& memStream();
    BinaryReader& binaryReader();
    BinaryWriter& binaryWriter();

    // The ranges may overlap.
    void CopyFrom(ByteSpan src, int srcOffset, int dstOffset, int length);
    void CopyTo(std::span<std::uint8_t> dst, int srcOffset, int dstOffset, int length) const;

    /// A copy in an array from `StreamBufferPool`: of the whole buffer, not only what was written.
    Bytes ToArray() const { return ToArray(0, size()); }
    Bytes ToArray(int start, int length) const;

    std::int64_t Position() { return memStream().Position(); }
    void SetPosition(std::int64_t offset) { memStream().SetPosition(offset); }
    void ClearBuffer();
    void ResetStream();
    void Dispose();

    static void Describe(Type<StreamBuffer>& type);

private:
    Ref<ByteArray> mBuffer;
    Ref<MemoryStream> mMemStream;
    Ref<BinaryReader> mBinaryReader;
    Ref<BinaryWriter> mBinaryWriter;
    bool canWrite_ = false;
    bool canRead_ = false;
};

/// Raises an `Error` for a size that no buffer may have.
std::size_t CheckedBufferSize(int expectedSize);

}  // namespace CustomDataStruct

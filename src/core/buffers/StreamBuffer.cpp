#include "core/buffers/StreamBuffer.h"

#include <algorithm>

#include "core/buffers/StreamBufferPool.h"
#include "engine/reflect/Type.h"

namespace CustomDataStruct {
namespace {

void Copy(ByteSpan from, std::span<std::uint8_t> to) {
    if (!from.empty()) std::memmove(to.data(), from.data(), from.size());
}

}  // namespace

std::size_t CheckedBufferSize(int expectedSize) {
    if (expectedSize <= 0) throw Error("expectedSize must > 0!");
    if (expectedSize > ByteArray::kMaxLength) throw Error(Format("expectedSize must <= {0}!", ByteArray::kMaxLength));
    return static_cast<std::size_t>(expectedSize);
}

StreamBuffer::StreamBuffer(int bufferSize, bool canWrite, bool canRead)
    : mBuffer(New<ByteArray>(CheckedBufferSize(bufferSize))) {
    SetOperate(canWrite, canRead);
}

void StreamBuffer::SetOperate(bool canWrite, bool canRead) {
    if (!canWrite && size() == 0) throw Error("bufferSize must > 0 when can not write");
    canWrite_ = canWrite;
    canRead_ = canRead;
}

MemoryStream& StreamBuffer::memStream() {
    if (!canRead_ && !canWrite_) throw Error("The stream buffer can not read and can not write!");
    if (!mMemStream) mMemStream = New<MemoryStream>(mBuffer);
    return *mMemStream;
}

BinaryReader& StreamBuffer::binaryReader() {
    if (!canRead_) throw Error("The stream buffer can not read!");
    if (!mBinaryReader) mBinaryReader = New<BinaryReader>(memStream());
    return *mBinaryReader;
}

BinaryWriter& StreamBuffer::binaryWriter() {
    if (!canWrite_) throw Error("The stream buffer can not write!");
    if (!mBinaryWriter) mBinaryWriter = New<BinaryWriter>(memStream());
    return *mBinaryWriter;
}

void StreamBuffer::CopyFrom(ByteSpan src, int srcOffset, int dstOffset, int length) {
    Copy(Slice(src, srcOffset, length), Slice(Data(), dstOffset, length));
}

void StreamBuffer::CopyTo(std::span<std::uint8_t> dst, int srcOffset, int dstOffset, int length) const {
    Copy(Slice(Data(), srcOffset, length), Slice(dst, dstOffset, length));
}

Bytes StreamBuffer::ToArray(int start, int length) const {
    const ByteSpan range = Slice(Data(), start, length);
    Bytes array = StreamBufferPool::GetBuffer(length);
    Copy(range, array);
    return array;
}

void StreamBuffer::ClearBuffer() {
    std::fill(Data().begin(), Data().end(), 0);
}

void StreamBuffer::ResetStream() {
    if (mMemStream) mMemStream->SetPosition(0);
}

void StreamBuffer::Dispose() {
    mBuffer = nullptr;
    if (mMemStream) mMemStream->Close();
}

void StreamBuffer::Describe(Type<StreamBuffer>& type) {
    type.Constructor<int, bool, bool>()
        .Property("canWrite", &StreamBuffer::canWrite)
        .Property("canRead", &StreamBuffer::canRead)
        .Property("size", &StreamBuffer::size)
        .Property("memStream", &StreamBuffer::memStream)
        .Property("binaryReader", &StreamBuffer::binaryReader)
        .Property("binaryWriter", &StreamBuffer::binaryWriter)
        .Method("SetOperate", &StreamBuffer::SetOperate)
        .Method("GetBuffer", &StreamBuffer::GetBuffer)
        .Method("CopyFrom", [](StreamBuffer& self, const Value& src, int srcOffset, int dstOffset,
                               int length) { self.CopyFrom(ByteArray::BytesOf(src), srcOffset, dstOffset, length); })
        .Method("CopyTo", [](StreamBuffer& self, ByteArray& dst, int srcOffset, int dstOffset,
                             int length) { self.CopyTo(dst.Data(), srcOffset, dstOffset, length); })
        .Method("ToArray", [](StreamBuffer& self) { return StreamBufferPool::CopyForScript(self.Data()); })
        .Method("ToArray",
                [](StreamBuffer& self, int start, int length) {
                    return StreamBufferPool::CopyForScript(Slice(self.Data(), start, length));
                })
        .Method("Position", &StreamBuffer::Position)
        .Method("SetPosition", &StreamBuffer::SetPosition)
        .Method("ClearBuffer", &StreamBuffer::ClearBuffer)
        .Method("ResetStream", &StreamBuffer::ResetStream)
        .Method("Dispose", &StreamBuffer::Dispose);
}

}  // namespace CustomDataStruct

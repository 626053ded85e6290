/*
 * Presents a stretch of a pooled stream as a stream of its own and adds unscrambling on top.
 * Positions are relative to streamOffset, and the proxy's own position is the only one kept. Close
 * gives the proxy back to StreamPool, after which calls that need it raise an Error through
 * Proxy().
 */
#include "packagefs/streams/BundleStream.h"

#include <algorithm>

#include "packagefs/runtime/TesselConfig.h"
#include "packagefs/streams/StreamPool.h"

namespace Tessel {

BundleStream::BundleStream(StreamPtr proxy) : proxyStream(std::move(proxy)) {
    // A window without a stream is not counted, and Close skips it too, so BundleStreamCount stays
    // balanced.
    if (!proxyStream) return;
    // A pooled stream stands where its last reader left it.
    proxyStream->SetPosition(0);
    ++TesselConfig::BundleStreamCount;
}

BundleStream::BundleStream(std::string path) : BundleStream(StreamPool::Instance().Open(path)) {
    filePath = std::move(path);
}

BundleStream::~BundleStream() {
    BundleStream::Close();
}

std::shared_ptr<BundleStream> BundleStream::Create(const std::string& path) {
    auto window = std::make_shared<BundleStream>(StreamPool::Instance().Create(path));
    window->filePath = path;
    return window;
}

void BundleStream::SetBaseOffset(std::int64_t baseOffset, std::int64_t size) {
    // The proxy moves first, so if that throws the window keeps its old bounds.
    Proxy().SetPosition(baseOffset);
    streamOffset = baseOffset;
    streamSize = size;
}

std::int64_t BundleStream::Length() const {
    return streamSize > 0 ? streamSize : std::max<std::int64_t>(Proxy().Length() - streamOffset, 0);
}

void BundleStream::SetPosition(std::int64_t position) {
    if (position < 0) throw Error("cannot move before the start of a stream");
    Proxy().SetPosition(streamOffset + position);
}

std::size_t BundleStream::Read(MutableBytes buffer) {
    // Cuts the request at the window's end: with a size of 100 and a position of 90, a buffer of
    // 64 becomes 10 bytes, and past the end it becomes 0.
    if (streamSize > 0) buffer = buffer.first(std::clamp<std::int64_t>(streamSize - Position(), 0, std::ssize(buffer)));
    return Proxy().Read(buffer);
}

std::size_t BundleStream::ReadToBytes(MutableBytes bytes, int pos, int count) {
    // Subtracting pos, rather than adding it to count, keeps two large ints from overflowing.
    if (pos < 0 || count < 0 || count > std::ssize(bytes) - pos) {
        throw Error(Format("{0} bytes from {1} do not fit an array of {2}", count, pos, bytes.size()));
    }
    return Read(bytes.subspan(pos, count));
}

Bytes BundleStream::ReadBytes(int count) {
    if (count < 0) throw Error(Format("cannot read {0} bytes", count));
    Bytes bytes(count);
    bytes.resize(Read(bytes));
    return bytes;
}

void BundleStream::SetLength(std::int64_t length) {
    Proxy().SetLength(streamOffset + length);
    // The old size no longer holds, so the window now reaches to the end of the proxy.
    streamSize = 0;
}

void BundleStream::Flush() {
    if (proxyStream) proxyStream->Flush();
}

void BundleStream::Close() {
    if (!proxyStream) return;
    --TesselConfig::BundleStreamCount;
    // The move leaves proxyStream null, which makes a second Close, such as the destructor's, do
    // nothing.
    StreamPool::Instance().Recycle(std::move(proxyStream));
}

Stream& BundleStream::Proxy() const {
    if (!proxyStream) throw Error("the stream is closed");
    return *proxyStream;
}

std::size_t BundleEncodeStream::Read(MutableBytes buffer) {
    // Taken before the read, which moves the position; Encode needs the place where these bytes
    // began.
    const std::int64_t position = Position();
    const std::size_t count = BundleStream::Read(buffer);
    Encode(buffer.first(count), encode, position);
    return count;
}

std::size_t BundleFileStream::Read(MutableBytes buffer) {
    const std::size_t count = FileStream::Read(buffer);
    Decode(buffer.first(count));
    return count;
}

void BundleFileStream::Write(ByteSpan bytes) {
    // The caller's bytes are read-only and Decode works in place, hence the copy.
    Bytes scrambled(bytes.begin(), bytes.end());
    Decode(scrambled);
    FileStream::Write(scrambled);
}

}  // namespace Tessel

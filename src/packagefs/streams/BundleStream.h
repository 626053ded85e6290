#pragma once

#include <algorithm>
#include <climits>

#include "engine/assets/Stream.h"
#include "packagefs/format/Scrambling.h"

namespace Tessel {

/// A window onto another stream: a stretch of a package file, or all of it. Nothing is copied. Closing or dropping it
/// hands that stream back to the pool. Main thread only.
class BundleStream : public Stream {
public:
    /// Without a stream it is closed from the start.
    explicit BundleStream(StreamPtr proxy = nullptr);
    /// Over a pooled read stream.
    explicit BundleStream(std::string path);
    ~BundleStream() override;

    /// For reading and writing; a missing file is created.
    static std::shared_ptr<BundleStream> Create(const std::string& path);

    /// Narrows the window and moves to its start. With a `size` of 0 or less it reaches to the end of the stream.
    void SetBaseOffset(std::int64_t baseOffset, std::int64_t size);
    std::int64_t BaseOffset() const { return streamOffset; }
    bool IsEmpty() const { return !proxyStream; }

    std::int64_t Length() const override;
    std::int64_t Position() const override { return Proxy().Position() - streamOffset; }
    void SetPosition(std::int64_t position) override;
    std::size_t Read(MutableBytes buffer) override;
    /// One `Read` into `count` bytes of `bytes`, from `pos` on. Raises an `Error` when they do not fit.
    std::size_t ReadToBytes(MutableBytes bytes, int count) { return ReadToBytes(bytes, 0, count); }
    std::size_t ReadToBytes(MutableBytes bytes, int pos, int count);
    /// One `Read` of that many bytes, or of the rest of the window; shorter only where the window ends.
    Bytes ReadBytes(int count);
    Bytes ReadBytes() { return ReadBytes(static_cast<int>(std::min<std::int64_t>(Length(), INT_MAX))); }
    bool CanWrite() const override { return proxyStream && proxyStream->CanWrite(); }
    /// The window does not limit writes.
    void Write(ByteSpan bytes) override { Proxy().Write(bytes); }
    void SetLength(std::int64_t length) override;
    void Flush() override;
    void Close() override;

    /// Empty for a window onto a caller's stream.
    std::string filePath;

private:
    Stream& Proxy() const;

    StreamPtr proxyStream;
    std::int64_t streamOffset = 0;
    std::int64_t streamSize = 0;
};

/// A window that unscrambles what it reads. Reads may begin anywhere and have any size.
class BundleEncodeStream final : public BundleStream {
public:
    using BundleStream::BundleStream;

    void SetCode(const Key& key) { encode = key; }
    std::size_t Read(MutableBytes buffer) override;

private:
    Key encode = {};
};

/// A loose bundle file, scrambled with the bundle key.
class BundleFileStream final : public FileStream {
public:
    using FileStream::FileStream;

    /// Scrambles or unscrambles in place.
    static void Decode(MutableBytes bytes) { Encode(bytes, BundleKey()); }

    std::size_t Read(MutableBytes buffer) override;
    void Write(ByteSpan bytes) override;
};

}  // namespace Tessel

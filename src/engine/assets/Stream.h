#pragma once

#include <memory>
#include <string>

#include "engine/base/Bytes.h"

namespace Vessa {

enum class SeekOrigin { Begin, Current, End };

/// Bytes with a position. A failure, or any use after `Close`, raises an `Error`. One thread at a time.
class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    virtual std::int64_t Length() const = 0;
    virtual std::int64_t Position() const = 0;
    /// May lie beyond the end, but not before the start.
    virtual void SetPosition(std::int64_t position) = 0;
    /// Gives the number of bytes read, which is less than was asked for only at the end.
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;

    // A stream is read-only unless it overrides these.
    virtual bool CanWrite() const { return false; }
    virtual void Write(ByteSpan bytes);
    virtual void SetLength(std::int64_t length);
    virtual void Flush() {}

    /// Gives back what the stream holds, whoever else still points at it. A second call does nothing.
    virtual void Close() {}

    /// Gives the new position.
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin = SeekOrigin::Begin);
};

using StreamPtr = std::shared_ptr<Stream>;

/// Reads bytes that it owns.
class MemoryStream final : public Stream {
public:
    explicit MemoryStream(Bytes content) : content_(std::move(content)) {}

    std::int64_t Length() const override { return std::ssize(content_); }
    std::int64_t Position() const override { return position_; }
    void SetPosition(std::int64_t position) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;

private:
    Bytes content_;
    std::int64_t position_ = 0;
};

/// An open file, unbuffered: each read or write is one system call, and moving the position is none. Streams that
/// only read share one descriptor for each file, so that thousands may be open on one package.
class FileStream : public Stream {
public:
    enum class Mode {
        Read,
        /// Reading and writing; a missing file is created.
        Update,
        /// As `Update`, but what the file held is dropped.
        Create
    };

    explicit FileStream(std::string path, Mode mode = Mode::Read);

    const std::string& Path() const { return path_; }
    bool IsOpen() const { return descriptor_ != nullptr; }

    std::int64_t Length() const override;
    std::int64_t Position() const override { return position_; }
    void SetPosition(std::int64_t position) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    bool CanWrite() const override { return mode_ != Mode::Read; }
    void Write(ByteSpan bytes) override;
    void SetLength(std::int64_t length) override;
    /// Returns when what was written is on the disk.
    void Flush() override;
    void Close() override { descriptor_ = nullptr; }

private:
    class Descriptor;

    /// One that every call refuses, after `Close`.
    int DescriptorNumber() const;
    [[noreturn]] void Fail(const char* action) const;

    std::string path_;
    Mode mode_;
    std::shared_ptr<const Descriptor> descriptor_;
    std::int64_t position_ = 0;
};

}  // namespace Vessa

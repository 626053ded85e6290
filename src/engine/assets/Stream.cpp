/*
 * Moves bytes between a buffer and a position that each stream keeps for itself, over owned memory
 * or an open file. The file calls hand that position to `pread` and `pwrite`, so the descriptor's
 * own offset plays no part, which is what lets read-only streams share one descriptor. Sharing
 * goes through a process-wide map of weak references, and the last stream to let go closes the
 * file. Failed system calls on an open stream end in `Fail`, which turns `errno` into an `Error`.
 */
#include "engine/assets/Stream.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Immortal.h"

namespace Vessa {
namespace {

std::int64_t CheckedPosition(std::int64_t position) {
    if (position < 0) throw Error("A stream's position cannot lie before its start");
    return position;
}

int OpenFlags(FileStream::Mode mode) {
    if (mode == FileStream::Mode::Read) return O_RDONLY;
    return O_RDWR | O_CREAT | (mode == FileStream::Mode::Create ? O_TRUNC : 0);
}

}  // namespace

void Stream::Write(ByteSpan) {
    throw Error("The stream is read-only");
}

void Stream::SetLength(std::int64_t) {
    throw Error("The stream is read-only");
}

std::int64_t Stream::Seek(std::int64_t offset, SeekOrigin origin) {
    // From `End` the offset is added to the length: with 100 bytes, -10 gives 90, while -101 gives
    // -1, which `SetPosition` refuses.
    const std::int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? Position() : Length();
    std::int64_t position = 0;
    if (__builtin_add_overflow(base, offset, &position)) throw Error("The stream position is out of range");
    SetPosition(position);
    return position;
}

void MemoryStream::SetPosition(std::int64_t position) {
    position_ = CheckedPosition(position);
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
    // The position may lie past the end, and the subtraction below would then give a negative
    // count.
    if (position_ >= Length()) return 0;
    const std::int64_t count = std::min<std::int64_t>(std::ssize(buffer), Length() - position_);
    std::copy_n(content_.begin() + position_, count, buffer.begin());
    position_ += count;
    return static_cast<std::size_t>(count);
}

class FileStream::Descriptor {
public:
    // Takes ownership of `opened`, which the destructor closes; copying is deleted because two
    // owners would close the same number twice.
    explicit Descriptor(int opened) : number(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(number); }

    /// The descriptor that other readers of the same file use, if there are any; else `opened` itself.
    static std::shared_ptr<const Descriptor> Share(std::shared_ptr<const Descriptor> opened) {
        struct stat status {};
        if (::fstat(opened->number, &status) != 0) return opened;
        auto& [mutex, byFile] = Immortal<Readers>();
        const std::lock_guard lock(mutex);
        // Device and inode identify the file itself, so two paths to one file share a descriptor,
        // and a new file put at an old path does not.
        const std::pair file(status.st_dev, status.st_ino);
        if (auto shared = byFile[file].lock()) return shared;
        // The lookup above has just added an empty entry for this file. It counts as expired too,
        // so it goes with the stale ones and is set anew below.
        std::erase_if(byFile, [](const auto& entry) { return entry.second.expired(); });
        byFile[file] = opened;
        return opened;
    }

    const int number;

private:
    struct Readers {
        std::mutex mutex;
        std::map<std::pair<dev_t, ino_t>, std::weak_ptr<const Descriptor>> byFile;
    };
};

FileStream::FileStream(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {
    const int opened = ::open(path_.c_str(), OpenFlags(mode) | O_CLOEXEC, 0644);
    if (opened < 0) Fail("open");
    descriptor_ = std::make_shared<const Descriptor>(opened);
    // Writing streams keep a descriptor of their own, since a shared one is open for reading only.
    if (mode == Mode::Read) descriptor_ = Descriptor::Share(std::move(descriptor_));
}

std::int64_t FileStream::Length() const {
    struct stat status {};
    if (::fstat(DescriptorNumber(), &status) != 0) Fail("measure");
    return status.st_size;
}

void FileStream::SetPosition(std::int64_t position) {
    position_ = CheckedPosition(position);
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    std::size_t total = 0;
    // `pread` may give less than was asked for before the end, so only a count of 0 ends the loop
    // early.
    while (total < buffer.size()) {
        const ssize_t count = ::pread(DescriptorNumber(), buffer.data() + total, buffer.size() - total, position_);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) Fail("read");
        if (count == 0) break;
        total += static_cast<std::size_t>(count);
        position_ += count;
    }
    return total;
}

void FileStream::Write(ByteSpan bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::pwrite(DescriptorNumber(), bytes.data(), bytes.size(), position_);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) Fail("write");
        bytes = bytes.subspan(static_cast<std::size_t>(count));
        position_ += count;
    }
}

void FileStream::SetLength(std::int64_t length) {
    if (::ftruncate(DescriptorNumber(), length) != 0) Fail("resize");
}

void FileStream::Flush() {
    if (CanWrite() && ::fdatasync(DescriptorNumber()) != 0) Fail("flush");
}

int FileStream::DescriptorNumber() const {
    // After `Close`, -1 makes the system calls fail with `EBADF`, so the callers need no check of
    // their own.
    return descriptor_ ? descriptor_->number : -1;
}

void FileStream::Fail(const char* action) const {
    const std::string reason = std::generic_category().message(errno);
    throw Error(Format("Cannot {0} {1}: {2}", action, path_, reason));
}

}  // namespace Vessa

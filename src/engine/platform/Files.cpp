/*
 * Reads, writes, copies and deletes whole files through POSIX descriptors and `std::filesystem`.
 * Reading and copying both open the source through `WithOpenFile`, which admits plain files only
 * and closes the descriptor even when an error is thrown, and both pull bytes through `ReadSome`.
 * New content goes to a `DraftFile`, which takes the target's name only in its last step. System
 * failures end in `Fail`, except in the queries, which answer with a value.
 */
#include "engine/platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/platform/DraftFile.h"

namespace Vessa::Files {
namespace {

// The default argument is evaluated at the call, so `errno` is picked up before formatting the
// message can change it.
[[noreturn]] void Fail(std::string_view action, const std::string& path, int reason = errno) {
    throw Error(Format("cannot {0} {1}: {2}", action, path, std::generic_category().message(reason)));
}

/// Hands `use` the descriptor and the size of a plain file that is open for reading.
template <class Use>
auto WithOpenFile(const std::string& path, Use use) {
    // `O_NONBLOCK` keeps the open from waiting when the path names a pipe without a writer. The
    // check below then turns such a file down.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) Fail("open", path);
    const ScopeExit closeFile([&] { close(file); });
    struct stat status {};
    if (fstat(file, &status) != 0) Fail("read", path);
    // A folder opens for reading without an error, so it has to be refused here. Asking the
    // descriptor and not the path makes sure that the file checked is the file read.
    if (!S_ISREG(status.st_mode)) Fail("read", path, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    return use(file, static_cast<std::size_t>(status.st_size));
}

/// 0 at the end of the file.
std::size_t ReadSome(int file, const std::string& path, std::span<std::uint8_t> room) {
    while (true) {
        const ssize_t count = read(file, room.data(), room.size());
        if (count >= 0) return static_cast<std::size_t>(count);
        // A signal may interrupt the read before any byte has arrived; that is no failure, so the
        // loop asks again.
        if (errno != EINTR) Fail("read", path);
    }
}

}  // namespace

// `stat` follows links, so a link to nothing counts as missing, as does a path that may not be
// looked up.
bool Exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::error_code WhyUnreadable(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return {errno, std::generic_category()};
    close(file);
    return {};
}

Bytes Read(const std::string& path) {
    return WithOpenFile(path, [&](int file, std::size_t sizeHint) {
        // Only a hint: the system's own files report no size.
        Bytes content(sizeHint + 1);
        std::size_t size = 0;
        // The room must never be empty, or a count of 0 would look like the end of the file. A
        // 10-byte file gets 11 bytes of room: one read brings 10, the next finds the end without
        // growing. With a reported size of 0, the first byte fills the buffer and it grows to 2 *
        // 1 + 4096 = 4098.
        while (const std::size_t count = ReadSome(file, path, std::span(content).subspan(size))) {
            size += count;
            if (size == content.size()) content.resize(2 * size + 4096);
        }
        content.resize(size);
        return content;
    });
}

std::string ReadText(const std::string& path) {
    return std::string(WithoutByteOrderMark(AsText(Read(path))));
}

void Replace(const std::string& path, ByteSpan content) {
    DraftFile draft(path);
    draft.Write(content);
    draft.Commit();
}

void Copy(const std::string& source, const std::string& target) {
    constexpr std::size_t kChunkSize = 256 << 10;
    WithOpenFile(source, [&](int file, std::size_t) {
        // The draft begins only once the source is open, so a missing source leaves the target
        // alone. The open descriptor keeps the old content readable, even when source and target
        // are one file.
        DraftFile draft(target);
        Bytes chunk(kChunkSize);
        while (const std::size_t count = ReadSome(file, source, chunk)) draft.Write(ByteSpan(chunk).first(count));
        draft.Commit();
    });
}

void Rename(const std::string& source, const std::string& target) {
    if (rename(source.c_str(), target.c_str()) != 0) Fail("write", target);
}

void CreateFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) Fail("create", path, error.value());
}

void CreateFolderOf(const std::string& filePath) {
    const std::string folder = std::filesystem::path(filePath).parent_path();
    // A bare file name has no parent part, and there is nothing to create for it.
    if (!folder.empty()) CreateFolder(folder);
}

void Remove(const std::string& path) {
    // With a slash after it, the name of a link stands for the folder that the link points to.
    const std::string name = path.substr(0, path.find_last_not_of('/') + 1);
    // "a/b//" has become "a/b" by now. For a path of slashes only, `npos + 1` wraps to 0 and the
    // name is empty, so the root is not what gets deleted.
    std::error_code error;
    std::filesystem::remove_all(name, error);
    if (error) Fail("delete", path, error.value());
}

bool IsPlainName(std::string_view name) {
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the zero byte in the set; as a plain C string the set would end before
    // it.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == name.npos;
}

bool IsPlainPath(std::string_view path) {
    return std::ranges::all_of(Split(path, '/'), &IsPlainName);
}

}  // namespace Vessa::Files

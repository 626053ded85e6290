#include "engine/platform/Files.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"

namespace Vessa::Files {
namespace {

[[noreturn]] void Fail(std::string_view action, const std::string& path, int reason = errno) {
    throw Error(Format("cannot {0} {1}: {2}", action, path, std::generic_category().message(reason)));
}

bool WriteAll(int file, ByteSpan content) {
    while (!content.empty()) {
        const ssize_t written = write(file, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content = content.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool Exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

Bytes Read(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) Fail("open", path);
    const ScopeExit closeFile([&] { close(file); });
    struct stat status {};
    if (fstat(file, &status) != 0) Fail("read", path);
    if (!S_ISREG(status.st_mode)) Fail("read", path, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);

    // The size is only a hint: the system's own files report none.
    Bytes content(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t size = 0;
    while (const ssize_t count = read(file, content.data() + size, content.size() - size)) {
        if (count < 0 && errno != EINTR) Fail("read", path);
        if (count > 0) size += static_cast<std::size_t>(count);
        if (size == content.size()) content.resize(2 * size + 4096);
    }
    content.resize(size);
    return content;
}

std::string ReadText(const std::string& path) {
    return std::string(WithoutByteOrderMark(AsText(Read(path))));
}

void Replace(const std::string& path, ByteSpan content) {
    const std::string draft = path + ".partial";
    const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) Fail("write", path);
    const ScopeExit closeFile([&] { close(file); });
    if (!WriteAll(file, content) || fdatasync(file) != 0 || rename(draft.c_str(), path.c_str()) != 0) {
        const int reason = errno;
        unlink(draft.c_str());
        Fail("write", path, reason);
    }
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
    if (!folder.empty()) CreateFolder(folder);
}

void Remove(const std::string& path) {
    // With a slash after it, the name of a link stands for the folder that the link points to.
    const std::string name = path.substr(0, path.find_last_not_of('/') + 1);
    std::error_code error;
    std::filesystem::remove_all(name, error);
    if (error) Fail("delete", path, error.value());
}

bool IsPlainName(std::string_view name) {
    using namespace std::string_view_literals;
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == name.npos;
}

}  // namespace Vessa::Files

/*
 * Creates, copies, moves, lists and removes files for the package code. The forgiving helpers run
 * their work inside a catch that logs, either `Logged` or their own, and the raising ones let
 * errors through. Some forgiving helpers are wrappers around raising ones, so a change to `Copy`
 * or `WriteAllText` also alters `Move` or `WriteByte`.
 */
#include "packagefs/paths/sIO.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/Files.h"
#include "packagefs/runtime/Debug.h"

namespace Tessel {
namespace {

namespace fs = std::filesystem;

// Stops only what derives from `std::exception`; anything else thrown passes through to the
// caller.
template <class Action>
void Logged(Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        sDebug::LogException(error);
    }
}

}  // namespace

const std::string& sIO::dataPathParent() {
    // A relative data path is resolved against the working directory of the first call, then kept.
    // "/app/Data" gives "/app".
    static const std::string appRoot = fs::absolute(GamePath::appDataPath()).lexically_normal().parent_path();
    return appRoot;
}

const std::string& sIO::sBootFilePersistent() {
    static const std::string path = persistentPackageRoot() + "/" + sBootFileName;
    return path;
}

void sIO::SafeCreateParentDir(const std::string& path) {
    Logged([&] { Files::CreateFolderOf(path); });
}

void sIO::SafeCreateDir(const std::string& path) {
    Logged([&] { Files::CreateFolder(path); });
}

void sIO::SafeRemoveFile(const std::string& path) {
    if (Files::Exists(path)) Logged([&] { Files::Remove(path); });
}

void sIO::SafeRemoveDir(const std::string& path) {
    if (!Files::FolderExists(path)) return;
    Logged([&] {
        // "cache//" becomes "cache". With a slash at its end, the path of a link would resolve to
        // the folder behind it, and the symlink test below would miss it.
        const std::string folder = path.substr(0, path.find_last_not_of('/') + 1);
        if (!fs::is_symlink(folder)) {
            // `SafeRemoveFile` logs its own failure, so one stubborn file does not keep the loop
            // from the rest.
            for (const std::string& file : GetFiles(folder)) SafeRemoveFile(file);
        }
        Files::Remove(folder);
    });
}

void sIO::SafeCopy(const std::string& file, const std::string& newFile) {
    try {
        SafeCreateParentDir(newFile);
        fs::copy_file(file, newFile, fs::copy_options::overwrite_existing);
    } catch (const std::exception& error) {
        Log::Error("Message:" + WithStack(error, " Trace:"));
    }
}

void sIO::Move(const std::string& source, const std::string& target) {
    if (!Files::Exists(source)) return;
    try {
        SafeCreateParentDir(target);
        // Renaming replaces the target in one step, and leaves a file that is moved onto itself alone.
        std::error_code error;
        fs::rename(source, target, error);
        // A rename cannot cross file systems, so the file is copied instead. The source goes last:
        // if the copy raises, it is still there.
        if (error == std::errc::cross_device_link) {
            Copy(source, target);
            Files::Remove(source);
        } else if (error) {
            // Thrown only to reach the catch below, which logs both paths with the reason.
            throw Error(error.message());
        }
    } catch (const std::exception& error) {
        sDebug::LogError(source + " move to " + target + " " + WithStack(error, ""));
    }
}

void sIO::WriteByte(const std::string& path, ByteSpan bytes) {
    Logged([&] { WriteAllText(path, AsText(bytes)); });
}

void sIO::WriteByte(Stream& writer, std::span<std::uint8_t> buffer, std::string_view text) {
    // Tested before anything is written. A text of 5 bytes in a buffer of 8 writes 5 and leaves
    // the other 3 untouched.
    if (text.size() > buffer.size()) {
        throw Error(Format("a buffer of {0} bytes is too small for a text of {1}", buffer.size(), text.size()));
    }
    const std::span<std::uint8_t> used = buffer.first(text.size());
    std::ranges::copy(AsBytes(text), used.begin());
    writer.Write(used);
}

void sIO::Copy(const std::string& source, const std::string& target) {
    if (!Files::Exists(source)) return;
    Files::CreateFolderOf(target);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
}

void sIO::CopyToStreamingRoot(const std::string& source) {
    // Only the last part of the path is kept, so files of the same name from different folders
    // replace each other.
    Copy(source, streamingRoot() / fs::path(source).filename());
}

void sIO::WriteAllText(const std::string& path, std::string_view text) {
    // A failure to create the folder is only logged; an error that reaches the caller comes from
    // `Files::Replace`.
    SafeCreateParentDir(path);
    Files::Replace(path, text);
}

std::int64_t sIO::GetFileSize(const std::string& path) {
    return Files::Exists(path) ? static_cast<std::int64_t>(fs::file_size(path)) : -1;
}

std::vector<std::string> sIO::GetFiles(const std::string& folder) {
    std::vector<std::string> files;
    if (!Files::FolderExists(folder)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::error_code dangling;
        // Given an error code, an entry whose status cannot be read, such as a link loop, answers
        // false instead of raising.
        if (entry.is_regular_file(dangling)) files.push_back(entry.path());
    }
    // The iterator's order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace Tessel

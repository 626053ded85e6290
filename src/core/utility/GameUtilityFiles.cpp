/*
 * Carries out the file and folder operations in two layers: private templates hold the rules for
 * failures and listings, and the public methods supply the path, the step and the message. Safely
 * turns an exception into a log line and false, and the reading and writing helpers are built on
 * it. DeleteDirectory, CopyFolder and the listings do not swallow errors but let them reach the
 * caller. No state is kept between calls, so each result depends on what is on disk at that
 * moment.
 */
#include <algorithm>
#include <filesystem>

#include <fnmatch.h>

#include "core/logging/Logger.h"
#include "core/utility/GameUtility.h"
#include "engine/base/Text.h"
#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace {

/// Runs `action`; if it fails, logs `failure` with the paths and then the reason in its places.
template <class Step, class... Paths>
bool Safely(Step action, std::string_view failure, const Paths&... paths) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        // The reason is the last argument, so its place in the message equals the number of paths:
        // {1} after one path, {2} after the two of SafeCopyFile.
        Logger::LogError(Format(failure, paths..., error.what()));
        return false;
    }
}

bool SafeWrite(const std::string& path, ByteSpan content, std::string_view failure) {
    const auto write = [&] {
        Files::CreateFolderOf(path);
        Files::Replace(path, content);
    };
    // An empty path is refused before Safely starts, so it gives false without a log line.
    return !path.empty() && Safely(write, failure, path);
}

// The optional takes its type from what `read` returns. It is assigned only after `read` has
// finished, so a failed read leaves it empty just like a missing file; only the failure is logged.
template <class Read>
auto SafeRead(const std::string& path, Read read, std::string_view failure) {
    std::optional<decltype(read(path))> content;
    if (Files::Exists(path)) Safely([&] { content = read(path); }, failure, path);
    return content;
}

template <class Keep>
GameUtility::Texts List(const std::string& folder, Keep keep) {
    GameUtility::Texts paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (keep(entry)) paths.push_back(entry.path());
    }
    // Directory iteration has no fixed order. Sorting makes the result repeatable and also puts a
    // folder before its contents, "a" before "a/b", which CopyFolder relies on.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Only the last part of the path reaches `keepName`, so folder names play no role in the match. No
// match gives an empty list, while an empty `folder` gives nothing at all.
template <class Keep>
std::optional<GameUtility::Texts> ListFiles(const std::string& folder, Keep keepName) {
    if (folder.empty()) return std::nullopt;
    return List(folder, [&](const fs::directory_entry& entry) {
        return !entry.is_directory() && keepName(entry.path().filename().native());
    });
}

}  // namespace

bool GameUtility::SafeWriteAllBytes(const std::string& outFile, ByteSpan outBytes) {
    return SafeWrite(outFile, outBytes, "SafeWriteAllBytes failed! path = {0} with err = {1}");
}

bool GameUtility::SafeWriteAllLines(const std::string& outFile, const Texts& outLines) {
    // Each line ends in a newline, the last one too: "a" and "b" become "a\nb\n". The empty list
    // is handled apart, as it would otherwise write one blank line.
    const std::string text = outLines.empty() ? "" : Join(outLines, "\n") + "\n";
    return SafeWrite(outFile, AsBytes(text), "SafeWriteAllLines failed! path = {0} with err = {1}");
}

bool GameUtility::SafeWriteAllText(const std::string& outFile, std::string_view text) {
    return SafeWrite(outFile, AsBytes(text), "SafeWriteAllText failed! path = {0} with err = {1}");
}

std::optional<Bytes> GameUtility::SafeReadAllBytes(const std::string& inFile) {
    return SafeRead(inFile, Files::Read, "SafeReadAllBytes failed! path = {0} with err = {1}");
}

std::optional<GameUtility::Texts> GameUtility::SafeReadAllLines(const std::string& inFile) {
    // Reading and splitting form one step, so an error in either is caught and logged by SafeRead.
    const auto readLines = [](const std::string& path) { return SplitLines(Files::ReadText(path)); };
    return SafeRead(inFile, readLines, "SafeReadAllLines failed! path = {0} with err = {1}");
}

std::optional<std::string> GameUtility::SafeReadAllText(const std::string& inFile) {
    return SafeRead(inFile, Files::ReadText, "SafeReadAllText failed! path = {0} with err = {1}");
}

bool GameUtility::SafeClearDir(const std::string& folderPath) {
    const auto clear = [&] {
        // The folder is removed whole and then made again, so a folder that was missing exists
        // afterwards too.
        if (Files::FolderExists(folderPath)) DeleteDirectory(folderPath);
        CheckDirAndCreateWhenNeeded(folderPath);
    };
    return Safely(clear, "SafeClearDir failed! path = {0} with err = {1}", folderPath);
}

bool GameUtility::SafeDeleteDir(const std::string& folderPath) {
    // DeleteDirectory raises an error for a missing folder; this test turns that case into a
    // success.
    if (!Files::FolderExists(folderPath)) return true;
    return Safely([&] { DeleteDirectory(folderPath); }, "SafeDeleteDir failed! path = {0} with err: {1}", folderPath);
}

bool GameUtility::SafeDeleteFile(const std::string& filePath) {
    if (!Files::Exists(filePath)) return true;
    return Safely([&] { Files::Remove(filePath); }, "SafeDeleteFile failed! path = {0} with err: {1}", filePath);
}

bool GameUtility::SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName) {
    // An empty source is a failure, unlike a source that is named but missing.
    if (sourceFileName.empty()) return false;
    if (!Files::Exists(sourceFileName)) return true;
    // The destination is replaced, not deleted first: it may be the source under another name.
    const auto move = [&] {
        std::error_code error;
        // Two names for the same file leave nothing to move. The overload with an error code is
        // needed because a destination that does not exist yet must not raise an exception here;
        // rename then sets `error` afresh.
        if (fs::equivalent(sourceFileName, destFileName, error)) return;
        fs::rename(sourceFileName, destFileName, error);
        // A rename cannot cross file systems, so the file is copied instead. The source is removed
        // last, so that it is still there if the copy raises an error.
        if (error == std::errc::cross_device_link) {
            Files::Copy(sourceFileName, destFileName);
            Files::Remove(sourceFileName);
        } else if (error) {
            // Raised so that Safely logs the reason and returns false.
            throw Error(error.message());
        }
    };
    return Safely(move, "SafeRenameFile failed! path = {0} with err: {1}", sourceFileName);
}

bool GameUtility::SafeCopyFile(const std::string& fromFile, const std::string& toFile) {
    if (!Files::Exists(fromFile)) return false;
    const auto copy = [&] {
        CheckFileAndCreateDirWhenNeeded(toFile);
        Files::Copy(fromFile, toFile);
    };
    return Safely(copy, "SafeCopyFile failed! formFile = {0}, toFile = {1}, with err = {2}", fromFile, toFile);
}

void GameUtility::DeleteDirectory(const std::string& dirPath) {
    // A missing folder is an error here, so callers that accept one have to test for it first, as
    // SafeClearDir and SafeDeleteDir do.
    if (!Files::FolderExists(dirPath)) throw Error(Format("there is no folder {0}", dirPath));
    Files::Remove(dirPath);
}

void GameUtility::CheckFileAndCreateDirWhenNeeded(const std::string& filePath) {
    Files::CreateFolderOf(filePath);
}

void GameUtility::CheckDirAndCreateWhenNeeded(const std::string& folderPath) {
    if (!folderPath.empty()) Files::CreateFolder(folderPath);
}

void GameUtility::CopyFolder(const std::string& sourcePath, const std::string& destPath) const {
    if (!Files::FolderExists(sourcePath)) return;
    try {
        // Listed first, so that a destination inside the source is not copied into itself without end.
        const Texts entries = List(sourcePath, [](const fs::directory_entry&) { return true; });
        Files::CreateFolder(destPath);
        for (const fs::path entry : entries) {
            // Keeps the part below the source: with "src" and "out", the entry "src/a/b.txt" goes
            // to "out/a/b.txt". Folder "a" was created a step earlier because the list is sorted.
            const fs::path copy = destPath / entry.lexically_relative(sourcePath);
            if (fs::is_directory(entry)) {
                Files::CreateFolder(copy);
            } else {
                Files::Copy(entry, copy);
            }
        }
    } catch (const std::exception& error) {
        // Listing, folder and copy failures all get this same prefix, so only the appended reason
        // tells them apart.
        throw Error(std::string("创建目标目录失败：") + error.what());
    }
}

std::optional<GameUtility::Texts> GameUtility::GetSpecifyFilesInFolder(const std::string& path,
                                                                       const std::optional<Texts>& extensions,
                                                                       bool exclude) {
    return ListFiles(path, [&](const std::string& name) {
        // Without a list of extensions each file is kept, whatever `exclude` says.
        if (!extensions) return true;
        const std::string extension = GetFileExtension(name);
        const auto matches = [&](const std::string& wanted) { return EqualsIgnoreCase(wanted, extension); };
        // `exclude` flips the match: with ".png" in the list, "a.PNG" is kept when it is false and
        // dropped when it is true. An empty list matches nothing, so it keeps no file, or every
        // file with `exclude`.
        return std::any_of(extensions->begin(), extensions->end(), matches) != exclude;
    });
}

std::optional<GameUtility::Texts> GameUtility::GetSpecifyFilesInFolder(const std::string& path,
                                                                       const std::string& pattern) {
    // fnmatch reads "[" as the start of a character set, but here it must stand for itself.
    // "a[1].txt" becomes "a[[]1].txt", which matches just that name. FNM_NOESCAPE does the same
    // for the backslash.
    const std::string glob = ReplaceAll(pattern, "[", "[[]");
    return ListFiles(path,
                     [&](const std::string& name) { return fnmatch(glob.c_str(), name.c_str(), FNM_NOESCAPE) == 0; });
}

std::optional<GameUtility::Texts> GameUtility::GetAllFilesInFolder(const std::string& path) {
    // `std::nullopt` cannot become a text, so this picks the overload that takes extensions.
    return GetSpecifyFilesInFolder(path, std::nullopt);
}

GameUtility::Texts GameUtility::GetAllDirsInFolder(const std::string& path) {
    // There is no test for an empty path as in ListFiles; a folder that cannot be opened raises an
    // error.
    return List(path, [](const fs::directory_entry& entry) { return entry.is_directory(); });
}

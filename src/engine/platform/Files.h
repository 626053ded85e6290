#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/Bytes.h"

/// Whole files and folders. A failure raises an `Error` with the path and the system's reason. Any thread.
namespace Vessa::Files {

bool Exists(const std::string& path);
bool FolderExists(const std::string& path);
/// Why the file cannot be opened for reading; no error when it can.
std::error_code WhyUnreadable(const std::string& path);

Bytes Read(const std::string& path);
/// Without a byte-order mark.
std::string ReadText(const std::string& path);

/// Writes beside `path`, syncs and renames, so that the file is whole or as it was. The folder must exist.
void Replace(const std::string& path, ByteSpan content);
inline void Replace(const std::string& path, std::string_view content) {
    Replace(path, AsBytes(content));
}

// These replace a file at `target` in one step. It may be the source itself.
void Copy(const std::string& source, const std::string& target);
void Rename(const std::string& source, const std::string& target);

/// With its missing parents.
void CreateFolder(const std::string& path);
/// Creates the folder that is to hold `filePath`.
void CreateFolderOf(const std::string& filePath);
/// Deletes a file or a whole folder, if there is one. A symbolic link is deleted, never followed.
void Remove(const std::string& path);

/// True for a name from outside that stays in the folder it is appended to: not empty, "." or "..", and without a
/// separator or a zero byte.
bool IsPlainName(std::string_view name);
/// True for a path from outside that stays below the folder it is appended to: plain names joined by "/".
bool IsPlainPath(std::string_view path);

}  // namespace Vessa::Files

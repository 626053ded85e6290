#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vocabulary.h"
#include "engine/assets/Stream.h"
#include "packagefs/paths/GamePath.h"

namespace Tessel {

/// The package folders, and file helpers.
class sIO {
public:
    static inline const std::string apkRoot = "assets";
    static inline const std::string sfExt = "sfp";
    static inline const std::string bfExt = "bf";
    static inline const std::string sBootFileName = "bootFile.bf";

    static const std::string& dataPathParent();
    static const std::string& persistentPackageRoot() { return GamePath::persistentPackage(); }
    static const std::string& streamingRoot() { return GamePath::streamingRoot(); }
    static const std::string& sBootFilePersistent();

    // These log a failure and go on. What is to be removed or moved need not exist; a target is replaced.
    static void SafeCreateParentDir(const std::string& path);
    static void SafeCreateDir(const std::string& path);
    static void SafeRemoveFile(const std::string& path);
    /// Removes all that it can. A symbolic link is removed, never followed.
    static void SafeRemoveDir(const std::string& path);
    static void SafeCopy(const std::string& file, const std::string& newFile);
    static void Move(const std::string& source, const std::string& target);
    static void WriteByte(const std::string& path, ByteSpan bytes);

    // These raise. A missing source is not copied.
    static void Copy(const std::string& source, const std::string& target);
    static void CopyToStreamingRoot(const std::string& source);
    static void WriteAllText(const std::string& path, std::string_view text);
    /// Writes the text's bytes, with no length before them, by way of `buffer`, which must hold them all.
    static void WriteByte(Stream& writer, std::span<std::uint8_t> buffer, std::string_view text);
    /// -1 when there is no such file.
    static std::int64_t GetFileSize(const std::string& path);
    /// The files in and below `folder`, sorted; none when it is missing.
    static std::vector<std::string> GetFiles(const std::string& folder);
};

}  // namespace Tessel

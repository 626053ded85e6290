/*
 * Points `Application` at the app's zip, and finds where an entry's bytes lie inside a zip. `Use`
 * and `IsInUse` share no flag: the prefix of `Application::streamingAssetsPath` tells whether a
 * zip is in use. `Locate` depends on neither, and opens the archive it is given anew on each call.
 */
#include "engine/platform/AppArchive.h"

#include <system_error>

#include <fcntl.h>
#include <minizip/unzip.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Application.h"

namespace Vessa::AppArchive {
namespace {

constexpr std::string_view kScheme = "jar:file://";
constexpr int kCaseSensitive = 1;
constexpr unsigned kEncryptedFlag = 1;

/// Why minizip could not open it.
std::string NoZip(const std::string& archive) {
    // Opening the file once more tells one that is missing or forbidden from one that can be read
    // but is no zip.
    const int file = open(archive.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return Format("{0} cannot be read: {1}", archive, std::generic_category().message(errno));
    close(file);
    return Format("{0} is no zip file", archive);
}

}  // namespace

void Use(const std::string& archive) {
    Application::dataPath = archive;
    Application::streamingAssetsPath = Format("{0}{1}!/assets", kScheme, archive);
}

bool IsInUse() {
    return Application::streamingAssetsPath.starts_with(kScheme);
}

Extent Locate(const std::string& archive, const std::string& entry) {
    const unzFile zip = unzOpen64(archive.c_str());
    if (!zip) throw Error(NoZip(archive));
    const ScopeExit closeZip([&] { unzClose(zip); });

    if (unzLocateFile(zip, entry.c_str(), kCaseSensitive) != UNZ_OK)
        throw Error(Format("{0} has no {1}", archive, entry));
    unz_file_info64 info = {};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.compression_method != 0) {
        throw Error(Format("{0} must store {1} uncompressed", archive, entry));
    }
    // Checked before the sizes: encryption adds a header to the compressed size, so the entry
    // would otherwise be reported as damaged.
    if ((info.flag & kEncryptedFlag) != 0) throw Error(Format("{0} must store {1} unencrypted", archive, entry));
    // The entry's own header, at the offset that the directory gives, must bear out its size.
    if (info.compressed_size != info.uncompressed_size || unzOpenCurrentFile(zip) != UNZ_OK) {
        throw Error(Format("{0} is damaged: its central directory gives {1} an offset or a size that cannot be read",
                           archive, entry));
    }
    // The position is that of the entry's data, behind its own header, and is known only once
    // `unzOpenCurrentFile` has read that header.
    return {static_cast<std::int64_t>(unzGetCurrentFileZStreamPos64(zip)),
            static_cast<std::int64_t>(info.uncompressed_size)};
}

}  // namespace Vessa::AppArchive

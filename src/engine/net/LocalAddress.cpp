/*
 * Reads a local file, or one entry of a zip file, whole into memory. IsLocalAddress judges an
 * address by its start alone. ReadLocalAddress strips that start and uses the rest as it stands,
 * with no unescaping.
 */
#include "engine/net/LocalAddress.h"

#include <array>

#include <minizip/unzip.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Files.h"

namespace Vessa {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kZipScheme = "jar:file://";
constexpr std::string_view kEntryMark = "!/";

Bytes ReadZipEntry(const std::string& zipPath, const std::string& entry) {
    const unzFile zip = unzOpen64(zipPath.c_str());
    if (!zip) throw Error(Format("cannot open {0} as a zip file", zipPath));
    const ScopeExit closeZip([&] { unzClose(zip); });
    constexpr int kCaseSensitive = 1;
    if (unzLocateFile(zip, entry.c_str(), kCaseSensitive) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) {
        throw Error(Format("cannot open {0} in {1}", entry, zipPath));
    }

    Bytes content;
    std::array<std::uint8_t, 16384> chunk;
    int count = 0;
    // Zero marks the end of the entry and a negative count an error, which is told apart below.
    while ((count = unzReadCurrentFile(zip, chunk.data(), chunk.size())) > 0) {
        content.insert(content.end(), chunk.begin(), chunk.begin() + count);
    }
    // Closing an entry that was read to its end also checks its checksum, so the content is
    // returned only after this.
    if (unzCloseCurrentFile(zip) != UNZ_OK || count < 0) throw Error(Format("{0} in {1} is damaged", entry, zipPath));
    return content;
}

}  // namespace

bool IsLocalAddress(std::string_view address) {
    return address.starts_with('/') || address.starts_with(kFileScheme) || address.starts_with(kZipScheme);
}

Bytes ReadLocalAddress(std::string_view address) {
    if (address.starts_with(kZipScheme)) {
        address.remove_prefix(kZipScheme.size());
        // The first mark splits: "/data/a.zip!/x/b.txt" gives "/data/a.zip" and "x/b.txt", without
        // a leading slash.
        const std::size_t mark = address.find(kEntryMark);
        if (mark == address.npos) throw Error(Format("{0} names no entry of the zip file", address));
        return ReadZipEntry(std::string(address.substr(0, mark)),
                            std::string(address.substr(mark + kEntryMark.size())));
    }
    if (address.starts_with(kFileScheme)) address.remove_prefix(kFileScheme.size());
    return Files::Read(std::string(address));
}

}  // namespace Vessa

#include "app/desktop/ShippedPackage.h"

#include <optional>

#include "engine/Vocabulary.h"
#include "engine/base/Text.h"
#include "engine/platform/AppArchive.h"
#include "packagefs/format/SFile.h"
#include "packagefs/mount/vfsInit.h"
#include "packagefs/paths/sIO.h"
#include "packagefs/streams/StreamPool.h"

namespace ShippedPackage {
namespace {

using namespace Tessel;

constexpr std::string_view kWanted =
    "--app takes the streaming-assets folder that holds AssetBundles/Package0.sfp, or a zip that stores "
    "assets/AssetBundles/Package0.sfp uncompressed";

/// False for a file that is no package, which the mount takes for a package without names.
bool Open(const std::string& file, std::optional<AppArchive::Extent> extent = std::nullopt) {
    auto stream = std::make_shared<BundleStream>(file);
    try {
        if (extent) VFS_File::Confine(*stream, extent->offset, extent->size);
        return SFile(std::move(stream)).Open();
    } catch (const std::exception& error) {
        throw Error(Format("{0} holds a damaged package: {1}", file, error.what()));
    }
}

void OpenAll() {
    if (AppArchive::IsInUse()) {
        const std::string file = vfsInit::AppPackageFile();
        const std::string& entry = vfsInit::appPackageEntry;
        if (!Open(file, AppArchive::Locate(file, entry))) throw Error(Format("{0} of {1} is no package", entry, file));
        return;
    }
    // The mount stops at a damaged package, wherever it lies.
    bool found = false;
    std::string noPackage;
    for (const std::string& file : sIO::GetFiles(sIO::streamingRoot())) {
        if (!file.ends_with("." + sIO::sfExt)) continue;
        if (Open(file)) {
            found = true;
        } else if (noPackage.empty()) {
            noPackage = file;
        }
    }
    if (found) return;
    throw Error(noPackage.empty() ? Format("there is no package in {0}", sIO::streamingRoot())
                                  : Format("{0} is no package", noPackage));
}

}  // namespace

void Check() {
    try {
        OpenAll();
    } catch (const std::exception& error) {
        throw Error(Format("{0}; {1}", error.what(), kWanted));
    }
    // The mount opens them afresh.
    StreamPool::Instance().Release(false);
}

}  // namespace ShippedPackage

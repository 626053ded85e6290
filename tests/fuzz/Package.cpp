// A package file, opened as the mount opens one and read whole, then amended and read again as the update writer
// amends one.

#include "Device.h"
#include "FuzzTarget.h"
#include "packagefs/paths/sIO.h"

using namespace Tessel;

namespace {

/// Within one unit of the package, and over one.
constexpr std::size_t kShortSize = 100;
constexpr std::size_t kLongSize = 5000;

const std::string& PackagePath() {
    static const std::string path = sIO::persistentPackageRoot() + "/Update1.sfp";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Write(PackagePath(), {data, size});
    Fuzz::Guarded([] {
        VFS_File package;
        package.SetBundleStream(PackagePath());
        Fuzz::ReadEveryFile(package);

        // A file replaced, in place when it took one unit, one added that takes two, and one removed.
        package.SetWritable(true);
        const std::vector<SFile::Entry> entries = package.Package().Entries();
        MemoryStream replacement(Bytes(kShortSize, 'r'));
        package.AddFile(replacement, entries.empty() ? "short.txt" : entries.front().name);
        MemoryStream added(Bytes(kLongSize, 'a'));
        package.AddFile(added, "long.txt");
        if (entries.size() > 1) package.RemoveFile(entries.back().blockIndex);
        package.Save();
        package.SetWritable(false);
        Fuzz::ReadEveryFile(package);
    });
    Fuzz::Unmount();
    Fuzz::EndFrame();
    return 0;
}

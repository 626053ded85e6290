// A package file, opened as the mount opens one and read whole, then amended and read again as the update writer
// amends one.

#include "Device.h"
#include "FuzzTarget.h"
#include "packagefs/paths/sIO.h"

using namespace Tessel;

namespace {

/// Over one unit, so that it takes the room of two.
constexpr std::size_t kAddedSize = 5000;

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

        package.SetWritable(true);
        MemoryStream added(Bytes(kAddedSize, 'a'));
        package.AddFile(added, "added.txt");
        const std::vector<SFile::Entry> entries = package.Package().Entries();
        if (!entries.empty()) package.RemoveFile(entries.front().blockIndex);
        package.Save();
        package.SetWritable(false);
        Fuzz::ReadEveryFile(package);
    });
    Fuzz::Unmount();
    Fuzz::EndFrame();
    return 0;
}

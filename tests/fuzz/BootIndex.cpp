// The boot index, bootFile.bf, as the mount at launch reads it on a device that has taken two updates, and the reads
// through it that follow.

#include <map>

#include "Device.h"
#include "FuzzTarget.h"
#include "engine/platform/Files.h"
#include "packagefs/PackageTypes.h"
#include "packagefs/paths/sIO.h"

using Tessel::sIO;

namespace {

/// The persistent packages, which a mount deletes when it finds that the index does not match them.
std::map<std::string, Bytes>& Packages() {
    static std::map<std::string, Bytes> packages;
    return packages;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::UseScratchFolders();
    RegisterPackageTypes();
    Fuzz::ShipApp();
    Fuzz::MountAndRead();
    Fuzz::Update(2);
    Fuzz::Update(3);
    Fuzz::Unmount();
    for (const std::string& path : sIO::GetFiles(sIO::persistentPackageRoot())) {
        if (path != sIO::sBootFilePersistent()) Packages()[path] = Files::Read(path);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Files::Remove(Application::persistentDataPath);
    for (const auto& [path, bytes] : Packages()) Fuzz::Write(path, bytes);
    Fuzz::Write(sIO::sBootFilePersistent(), {data, size});
    Fuzz::Guarded(Fuzz::MountAndRead);
    Fuzz::Unmount();
    Fuzz::EndFrame();
    return 0;
}

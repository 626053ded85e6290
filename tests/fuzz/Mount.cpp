// The whole mount at launch: the app's package, the boot index and the packages of earlier updates as a device's disk
// holds them, then the reads through the index that follow it.

#include "Device.h"
#include "FuzzTarget.h"
#include "engine/platform/Files.h"
#include "packagefs/PackageTypes.h"
#include "packagefs/paths/sIO.h"

using Tessel::sIO;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::UseScratchFolders();
    RegisterPackageTypes();
    return 0;
}

/// The files of the input, in order: the app's package, the boot index, then the persistent packages from Update1.sfp.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<ByteSpan> files = Fuzz::FilesOf({data, size});
    Files::Remove(sIO::streamingRoot());
    Files::Remove(Application::persistentDataPath);
    Files::CreateFolder(Application::persistentDataPath);
    Fuzz::Write(sIO::streamingRoot() + "/Package0.sfp", files[0]);
    if (files.size() > 1) Fuzz::Write(sIO::sBootFilePersistent(), files[1]);
    for (std::size_t i = 2; i < files.size(); ++i) {
        Fuzz::Write(Format("{0}/Update{1}.sfp", sIO::persistentPackageRoot(), i - 1), files[i]);
    }
    Fuzz::Guarded(Fuzz::MountAndRead);
    Fuzz::Unmount();
    Fuzz::EndFrame();
    return 0;
}

// The app's zip, as `--app` names one: the desktop host's check of the package that it stores, read in place, and then
// the mount at launch and the reads through the boot index that follow it.

#include <filesystem>

#include "Device.h"
#include "FuzzTarget.h"
#include "engine/platform/AppArchive.h"
#include "engine/platform/Files.h"
#include "packagefs/PackageTypes.h"
#include "packagefs/mount/vfsInit.h"

using namespace Tessel;

namespace {

/// Beside the app's folder, which it then stands for.
const std::string& ArchivePath() {
    static const std::string path = std::filesystem::path(Application::streamingAssetsPath).parent_path() / "base.apk";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::UseScratchFolders();
    RegisterPackageTypes();
    AppArchive::Use(ArchivePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Files::Remove(Application::persistentDataPath);
    Files::CreateFolder(Application::persistentDataPath);
    Fuzz::Write(ArchivePath(), {data, size});
    Fuzz::Guarded([] {
        Packages packages;
        const std::string whyNone = vfsInit::OpenAppPackages(packages, false);
        for (const auto& package : packages) Fuzz::ReadEveryFile(*package);
        // The host refuses an app without a package.
        if (!whyNone.empty()) return;
        Fuzz::Unmount();
        Fuzz::MountAndRead();
    });
    Fuzz::Unmount();
    Fuzz::EndFrame();
    return 0;
}

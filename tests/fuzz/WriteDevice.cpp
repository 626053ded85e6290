// Writes the files of a device for the fuzz targets' seeds, as the project's own content builder and update writer
// make them:
//   fuzz-device OUT
// OUT is a new or empty folder. OUT/app holds the app's package, OUT/server what the content builder made beside it,
// OUT/fresh.bf the boot index of the app's first launch, and OUT/data/files/Package the packages of two updates with
// their boot index.

#include <cstdio>
#include <filesystem>

#include "Device.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "packagefs/PackageTypes.h"
#include "packagefs/paths/sIO.h"

using Tessel::sIO;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s OUT\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    // What is there is replaced, so it may hold nothing that someone could miss.
    std::error_code error;
    if (std::filesystem::exists(out, error) && !std::filesystem::is_empty(out, error)) {
        std::fprintf(stderr, "%s: OUT must be a new or empty folder, and %s is not\n", argv[0], out.c_str());
        return 2;
    }
    try {
        RegisterPackageTypes();
        Application::dataPath = Application::streamingAssetsPath = out + "/app";
        Application::persistentDataPath = out + "/data/files";
        Files::Remove(out);
        Files::CreateFolder(Application::persistentDataPath);
        Fuzz::ShipApp();
        Fuzz::MountAndRead();
        Files::Copy(sIO::sBootFilePersistent(), out + "/fresh.bf");
        Fuzz::Update(2);
        Fuzz::Update(3);
        Fuzz::Unmount();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}

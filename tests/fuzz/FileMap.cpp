// The file map that the hot update downloads: the JSON of files.asset, which the target packs into a bundle and
// scrambles as the content tool publishes it, so that the fuzzer's changes reach the map rather than stop at the
// bundle's checksums (the Bundle target takes the bundle format itself). Then it is read as the update reads it.

#include <algorithm>

#include "FuzzTarget.h"
#include "core/bundles/Manifest.h"
#include "engine/assets/AssetBundle.h"
#include "engine/platform/Files.h"
#include "packagefs/FileSystem.h"
#include "packagefs/paths/Config.h"
#include "packagefs/streams/BundleStream.h"
#include "streaming/StreamingTypes.h"
#include "streaming/update/AssetbundleUpdater.h"

using namespace Tessel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::UseScratchFolders();
    RegisterStreamingTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Guarded([&] {
        Bytes served = Fuzz::Packed(Config::filesAsset, data, size);
        BundleFileStream::Decode(served);

        const Ref<AssetBundle> bundle = FileSystem::LoadBundleFromBytes(std::make_shared<MemoryStream>(served));
        const auto manifest = New<AssetBundles::Manifest>();
        if (!manifest->LoadFromBundle(bundle)) return;
        bundle->Unload(false);
        const UpdateFile& map = *manifest->manifest;
        if (!std::ranges::all_of(map.md5, &Files::IsPlainName)) return;
        // Against a device that has none of the files, and against one that has them all.
        AssetbundleUpdater::GetUpdateFileList(*New<UpdateFile>(), map);
        AssetbundleUpdater::GetUpdateFileList(map, map);
        for (const std::string& name : map.fileName) map.GetMd5(name);
    });
    Fuzz::EndFrame();
    return 0;
}

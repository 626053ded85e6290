// The asset database, manifestAsset.asset, as an update or a package delivers it: the JSON, which the target packs
// into a bundle (the Bundle target takes the bundle format itself), read as the resource service reads it at start.

#include "FuzzTarget.h"
#include "engine/assets/AssetBundle.h"
#include "packagefs/manifest/TesselManifest.h"
#include "packagefs/paths/Config.h"
#include "streaming/StreamingTypes.h"
#include "streaming/loader/ResourceCache.h"

using namespace Tessel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::UseScratchFolders();
    RegisterStreamingTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Guarded([&] {
        const Ref<AssetBundle> bundle = AssetBundle::LoadFromBytes(Fuzz::Packed(Config::manifestAsset, data, size));
        const Ref<TesselManifest> manifest = bundle->LoadAsset<TesselManifest>(Config::manifestAsset);
        bundle->Unload(false);
        if (!manifest) return;
        manifest->Init();
        ResourceCache::Instance().SetStoreList(*manifest->GetAssetStoreAsset());
        // Lookups of what it lists.
        for (const std::string& asset : *manifest->GetPreLoadAsset()) {
            if (const std::string* bundleName = manifest->GetBundlePath(asset)) manifest->GetDepBundle(*bundleName);
            manifest->ShortToAssetPath(asset);
        }
        manifest->ShortToAssetPath(0);
    });
    ResourceCache::Reset();
    Fuzz::EndFrame();
    return 0;
}

#include "core/bundles/Manifest.h"

#include "core/utility/GameUtility.h"
#include "engine/assets/AssetBundle.h"
#include "engine/reflect/Type.h"
#include "packagefs/paths/Config.h"
#include "packagefs/runtime/Debug.h"

namespace AssetBundles {

bool Manifest::LoadFromBundle(const Ref<AssetBundle>& bundle) {
    if (!bundle) {
        Tessel::Debug::CleanError("Manifest LoadFromAssetBundle assetBundle null!");
        return false;
    }
    manifest = bundle->LoadAsset<Tessel::UpdateFile>(Tessel::Config::filesAsset);
    if (manifest) return true;
    bundle->Unload(true);
    Tessel::Debug::CleanError("manifest is null!!" + Tessel::Config::filesAsset);
    return false;
}

int Manifest::Length() const {
    return manifest ? static_cast<int>(manifest->fileName.size()) : 0;
}

void Manifest::SaveToDiskCahce(const std::string& path) const {
    if (manifestBytes && !manifestBytes->empty()) GameUtility::SafeWriteAllBytes(path, *manifestBytes);
}

void Manifest::Describe(Type<Manifest>& type) {
    type.Constructor<>()
        .Field("manifest", &Manifest::manifest, Script | ReadOnly)
        .Field("manifestBytes", &Manifest::manifestBytes, Script | ReadOnly)
        .Property("Length", &Manifest::Length)
        .Method("LoadFromBundle", &Manifest::LoadFromBundle)
        .Method("SaveBytes", &Manifest::SaveBytes)
        .Method("GetSaveBytes", &Manifest::GetSaveBytes)
        .Method("SaveToDiskCahce", &Manifest::SaveToDiskCahce);
}

}  // namespace AssetBundles

#pragma once

#include "engine/Vocabulary.h"
#include "packagefs/manifest/UpdateFile.h"

namespace AssetBundles {

/// A file map as the hot update handles it: its list, and the bytes that it came in.
class Manifest : public Shared {
public:
    /// The bundle stays loaded. Without a bundle, or without a list in it, this writes the clean marker.
    bool LoadFromBundle(const Ref<AssetBundle>& bundle);
    int Length() const;

    void SaveBytes(Bytes bytes) { manifestBytes = std::move(bytes); }
    const std::optional<Bytes>& GetSaveBytes() const { return manifestBytes; }
    /// Does nothing without bytes.
    void SaveToDiskCahce(const std::string& path) const;

    static void Describe(Type<Manifest>& type);

    Ref<Tessel::UpdateFile> manifest;
    std::optional<Bytes> manifestBytes;
};

}  // namespace AssetBundles

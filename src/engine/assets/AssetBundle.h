#pragma once

#include "engine/assets/AssetImporters.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/BundleRequests.h"
#include "engine/reflect/Event.h"

namespace Vessa {

/// A loaded bundle: its table, and the objects made from it so far. It keeps its stream alive and reads each asset
/// when that is first asked for, so the stream must stay open until `Unload`; the bundle never closes it. Dropping the
/// last handle unloads it without its objects. An asset's "@path" references are looked for in its own bundle, then in
/// the other loaded ones. Main thread only.
///
/// No load raises: what cannot be loaded is logged, and comes back as an empty handle.
class AssetBundle : public Object {
public:
    /// An asset's bytes turned out damaged, in a bundle whose table was sound. With a text that says which.
    static inline Event<std::string> OnDamaged;

    static Ref<AssetBundle> LoadFromStream(StreamPtr stream);
    static Ref<AssetBundle> LoadFromFile(const std::string& path);
    static Ref<AssetBundle> LoadFromBytes(Bytes bytes);
    static Ref<BundleRequest> LoadFromStreamAsync(StreamPtr stream);
    static Ref<BundleRequest> LoadFromFileAsync(std::string path);
    static Ref<BundleRequest> LoadFromBytesAsync(Bytes bytes);

    /// Use the loads above.
    explicit AssetBundle(BundleReader reader);
    AssetBundle(const AssetBundle&) = delete;
    ~AssetBundle() override;

    /// In ascending order.
    std::vector<std::string> AssetPaths() const;
    bool Contains(std::string_view path) const { return reader_->Find(path).has_value(); }

    /// By full path, or "<path>#<part>". The same object again for as long as that exists. Silently empty when the
    /// bundle holds no such asset of that type.
    Ref<Object> LoadAsset(std::string_view address, const TypeInfo& type = TypeOf<Object>());
    template <class T>
    Ref<T> LoadAsset(std::string_view address) {
        return Cast<T>(LoadAsset(address, TypeOf<T>()));
    }
    /// The main object of each asset.
    AssetObjects LoadAllAssets();
    Ref<AssetRequest> LoadAssetAsync(std::string_view address, const TypeInfo& type = TypeOf<Object>());
    Ref<AssetRequest> LoadAllAssetsAsync();

    /// Destroys the bundle, and with `withObjects` all that was made from it. Its pending requests end empty.
    void Unload(bool withObjects);
    /// Every loaded bundle, without its objects.
    static void UnloadAll();

    /// Lets go of the objects, of any bundle, that nothing else refers to, and destroys the unused templates.
    static void UnloadUnusedAssets();
    static std::size_t LoadedCount();

protected:
    void TearDown() override;

private:
    friend class AssetRequest;

    struct Decoding;
    struct Slot {
        AssetObjects objects;
        /// The first step of the import, when a request has begun it ahead.
        std::shared_ptr<Decoding> decoding;
        bool making = false;
    };

    /// The asset at `address`, which may also be a plain path with a "#" in it, and the part that is meant.
    std::optional<std::pair<std::size_t, std::string_view>> Locate(std::string_view address) const;
    /// The bundle that holds a referenced asset: this one, or else the one that was loaded last.
    Ref<AssetBundle> HolderOf(std::string_view address);
    Ref<Object> Resolve(std::string_view reference, const TypeInfo& type);

    bool IsImported(std::size_t asset) const;
    /// Reads the asset and has it decoded, unless that was begun before.
    void BeginDecoding(std::size_t asset, bool mayUseWorker);
    /// The references of the asset once it needs no more decoding; null until then.
    const std::vector<std::string>* DecodedReferences(std::size_t asset) const;
    /// Makes the asset's objects, in place of those that are gone.
    void Import(std::size_t asset);
    Ref<Object> Take(std::size_t asset, std::string_view part, const TypeInfo& type);
    void Unlist();

    std::optional<BundleReader> reader_;
    std::vector<Slot> slots_;
    /// Among the loaded bundles.
    std::list<AssetBundle*>::iterator place_;
};

}  // namespace Vessa

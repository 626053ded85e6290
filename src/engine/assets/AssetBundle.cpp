/*
 * Loads bundles and turns their assets into objects on demand, keeping the objects in one slot per
 * asset. Loading locates an address, and Take returns what the slot holds or calls Import, which
 * decodes the data, makes the objects and resolves their references through this or another loaded
 * bundle, and so may come back to Import. Decoding can be started earlier on a worker, and Import
 * uses its result if it is ready. The loaded bundles share one list and one import depth.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Immortal.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Workers.h"

namespace Vessa {
namespace {

/// A text below this size is checked sooner than it is handed to a worker.
constexpr std::size_t kSmallTextSize = 64 * 1024;

struct LoadedBundles {
    /// Newest first.
    std::list<AssetBundle*> list;
    // Counted over all bundles, because a chain of references can lead from one bundle into
    // another.
    std::size_t importDepth = 0;
};

LoadedBundles& Loaded() {
    return Immortal<LoadedBundles>();
}

template <class Open>
Ref<AssetBundle> LoadBundle(Open open) {
    try {
        return New<AssetBundle>(BundleReader(open()));
    } catch (const std::exception& error) {
        Log::Error(Format("Cannot load an asset bundle: {0}", error.what()));
        return nullptr;
    }
}

bool AllExist(const AssetObjects& objects) {
    return std::ranges::all_of(objects, [](const Ref<Object>& object) { return static_cast<bool>(object); });
}

}  // namespace

/// A worker fills it in and then sets `done`.
struct AssetBundle::Decoding {
    DecodedAsset result;
    std::exception_ptr failure;
    std::atomic<bool> done = false;

    template <class Step>
    void Finish(Step step) {
        try {
            result = step();
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        // Set last and on failure too: whoever sees it true may read result and failure, which the
        // worker no longer touches.
        done = true;
    }
};

Ref<AssetBundle> AssetBundle::LoadFromStream(StreamPtr stream) {
    return LoadBundle([&] { return std::move(stream); });
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    return LoadBundle([&] { return std::make_shared<FileStream>(path); });
}

Ref<AssetBundle> AssetBundle::LoadFromBytes(Bytes bytes) {
    return LoadFromStream(std::make_shared<MemoryStream>(std::move(bytes)));
}

Ref<BundleRequest> AssetBundle::LoadFromStreamAsync(StreamPtr stream) {
    return New<BundleRequest>([stream = std::move(stream)] { return LoadFromStream(stream); });
}

Ref<BundleRequest> AssetBundle::LoadFromFileAsync(std::string path) {
    return New<BundleRequest>([path = std::move(path)] { return LoadFromFile(path); });
}

Ref<BundleRequest> AssetBundle::LoadFromBytesAsync(Bytes bytes) {
    return LoadFromStreamAsync(std::make_shared<MemoryStream>(std::move(bytes)));
}

AssetBundle::AssetBundle(BundleReader reader)
    : reader_(std::move(reader)),
      slots_(reader_->AssetCount()),
      place_(Loaded().list.insert(Loaded().list.begin(), this)) {}

AssetBundle::~AssetBundle() {
    Unlist();
}

// Both TearDown and the destructor come here, so a place_ of end() marks a bundle that has already
// left the list.
void AssetBundle::Unlist() {
    if (place_ != Loaded().list.end()) Loaded().list.erase(std::exchange(place_, Loaded().list.end()));
}

void AssetBundle::TearDown() {
    Unlist();
    reader_.reset();
    for (Slot& slot : slots_) slot = {};
}

void AssetBundle::Unload(bool withObjects) {
    const Ref<AssetBundle> self = this;
    if (withObjects) {
        for (Slot& slot : slots_) {
            // The slot is emptied before its objects are destroyed, so code that runs meanwhile
            // cannot disturb the list being walked.
            for (const Ref<Object>& object : std::exchange(slot.objects, {})) DestroyImmediate(object);
        }
    }
    DestroyImmediate(self);
}

void AssetBundle::UnloadAll() {
    while (!Loaded().list.empty()) Loaded().list.front()->Unload(false);
}

void AssetBundle::UnloadUnusedAssets() {
    // With every bundle's hold loosened at once, what is left is what something else refers to.
    struct Watched {
        Ref<AssetBundle> bundle;
        Ref<Object>* handle;
        Weak<Object> object;
    };
    // Each entry holds its bundle, because the handles point into that bundle's slots and must
    // stay valid while objects go away.
    std::vector<Watched> watched;
    for (AssetBundle* bundle : Loaded().list) {
        for (Slot& slot : bundle->slots_) {
            for (Ref<Object>& object : slot.objects) watched.push_back({bundle, &object, object});
        }
    }
    // Clearing them one by one and restoring each at once would not do: an unused object still
    // held by its slot would keep alive whatever it refers to.
    for (const Watched& each : watched) *each.handle = nullptr;
    ObjectTemplate::DestroyUnused();
    for (const Watched& each : watched) {
        // An object that is gone leaves an empty handle in its place, which Take later recognises
        // as a reason to import again.
        if (each.bundle) *each.handle = each.object.Lock();
    }
}

std::size_t AssetBundle::LoadedCount() {
    return Loaded().list.size();
}

std::vector<std::string> AssetBundle::AssetPaths() const {
    std::vector<std::string> paths;
    for (std::size_t asset = 0; asset < slots_.size(); ++asset) paths.emplace_back(reader_->PathOf(asset));
    return paths;
}

Ref<Object> AssetBundle::LoadAsset(std::string_view address, const TypeInfo& type) {
    const auto found = Locate(address);
    return found ? Take(found->first, found->second, type) : nullptr;
}

AssetObjects AssetBundle::LoadAllAssets() {
    AssetObjects objects;
    for (std::size_t asset = 0; asset < slots_.size(); ++asset) {
        if (Ref<Object> object = Take(asset, {}, TypeOf<Object>())) objects.push_back(std::move(object));
    }
    return objects;
}

Ref<AssetRequest> AssetBundle::LoadAssetAsync(std::string_view address, const TypeInfo& type) {
    const auto found = Locate(address);
    if (!found) return New<AssetRequest>(*this, 0, 0, "", type);
    return New<AssetRequest>(*this, found->first, 1, found->second, type);
}

Ref<AssetRequest> AssetBundle::LoadAllAssetsAsync() {
    return New<AssetRequest>(*this, 0, slots_.size(), "", TypeOf<Object>());
}

std::optional<std::pair<std::size_t, std::string_view>> AssetBundle::Locate(std::string_view address) const {
    // The whole address is tried as a path first, so an asset whose path looks like a path with a
    // part is still found.
    if (const auto asset = reader_->Find(address)) return std::pair(*asset, std::string_view());
    const auto [path, part] = AssetAddress::Parse(address);
    const auto asset = part.empty() ? std::nullopt : reader_->Find(path);
    if (!asset) return std::nullopt;
    return std::pair(*asset, part);
}

Ref<AssetBundle> AssetBundle::HolderOf(std::string_view address) {
    if (Locate(address)) return this;
    for (AssetBundle* bundle : Loaded().list) {
        if (bundle->Locate(address)) return bundle;
    }
    return nullptr;
}

Ref<Object> AssetBundle::Resolve(std::string_view reference, const TypeInfo& type) {
    const std::string address = std::string(kAssetRoot).append(reference);
    const Ref<AssetBundle> holder = HolderOf(address);
    return holder ? holder->LoadAsset(address, type) : nullptr;
}

bool AssetBundle::IsImported(std::size_t asset) const {
    return !slots_[asset].objects.empty() && slots_[asset].objects.front();
}

// A living object is handed out again. If the wanted one is not found although all objects of the
// slot exist, importing again could not supply it, so the answer is final; if some are gone, the
// asset is imported once more.
Ref<Object> AssetBundle::Take(std::size_t asset, std::string_view part, const TypeInfo& type) {
    const AssetObjects& objects = slots_[asset].objects;
    // With the main object gone, one of its parts must not pass for it.
    if (IsImported(asset) || !part.empty()) {
        Ref<Object> object = AssetImporters::Pick(objects, part, type);
        if (object || (!objects.empty() && AllExist(objects))) return object;
    }
    Import(asset);
    return AssetImporters::Pick(objects, part, type);
}

void AssetBundle::BeginDecoding(std::size_t asset, bool mayUseWorker) {
    if (slots_[asset].decoding) return;
    // Shared with the worker's task, so Import can drop the slot's hold while the worker is still
    // writing.
    const auto decoding = slots_[asset].decoding = std::make_shared<Decoding>();
    const AssetImporter* importer = AssetImporters::Find(reader_->PathOf(asset));
    if (!mayUseWorker || (!importer && reader_->SizeOf(asset) < kSmallTextSize)) {
        return decoding->Finish([&] { return AssetImporters::Decode(importer, reader_->Read(asset).Check()); });
    }
    try {
        Workers::Run([decoding, importer, read = reader_->Read(asset)]() mutable {
            decoding->Finish([&] { return AssetImporters::Decode(importer, std::move(read).Check()); });
        });
    } catch (const std::exception&) {
        // The bare throw raises the current exception again inside Finish, which stores it as the
        // failure for Import to report.
        decoding->Finish([]() -> DecodedAsset { throw; });
    }
}

const std::vector<std::string>* AssetBundle::DecodedReferences(std::size_t asset) const {
    static const std::vector<std::string> kNone;
    const Decoding* decoding = slots_[asset].decoding.get();
    if (!decoding) return &kNone;
    // Null means that the worker is not done yet; an empty list means that there is nothing to
    // wait for.
    return decoding->done ? &decoding->result.references : nullptr;
}

void AssetBundle::Import(std::size_t asset) {
    const Ref<AssetBundle> self = this;
    Slot& slot = slots_[asset];
    // The flag catches an asset that refers back to itself, the depth a chain that is merely too
    // long.
    if (slot.making || Loaded().importDepth >= AssetImporters::kMaxReferenceDepth) {
        return Log::Error(Format("The references of {0} go round in a circle or too deep", reader_->PathOf(asset)));
    }
    slot.making = true;
    ++Loaded().importDepth;
    const ScopeExit leave([&] {
        slot.making = false;
        --Loaded().importDepth;
    });

    // A worker is never waited for: its turn may be far off.
    if (slot.decoding && !slot.decoding->done) slot.decoding.reset();
    BeginDecoding(asset, false);
    // Taken out of the slot, so the decoded data is freed after this import and a later one
    // decodes afresh.
    const std::shared_ptr<Decoding> decoding = std::exchange(slot.decoding, nullptr);
    // Copied now, because making objects can run code that unloads the bundle and resets reader_,
    // and the error text still needs it.
    const std::string path(reader_->PathOf(asset));
    try {
        if (decoding->failure) std::rethrow_exception(decoding->failure);
        AssetObjects made = AssetImporters::Make(
            decoding->result, path, [&self](auto reference, auto& type) { return self->Resolve(reference, type); });
        // Objects that still exist keep their place, since others may refer to them, and only the
        // gaps are filled. With the first gone and B alive, a new A, B, C yields the new A, the
        // old B and the new C.
        for (std::size_t i = 0; i < std::min(made.size(), slot.objects.size()); ++i) {
            if (slot.objects[i]) made[i] = slot.objects[i];
        }
        // Reached only when everything was made, so a failed import leaves the slot's objects as
        // they were.
        slot.objects = std::move(made);
    } catch (const std::exception& error) {
        const std::string text = Format("Cannot load {0}: {1}", path, error.what());
        Log::Error(text);
        if (dynamic_cast<const DamagedBundleError*>(&error)) OnDamaged.Raise(text);
    }
}

}  // namespace Vessa

/*
 * Looks files up across the mounted packages and loads asset bundles from them. Bundles are sought
 * through the boot index first, then by asking the stores in turn; the plain stream and read calls
 * go straight to the stores. The lists of stores belong to `FileSystem` and are read anew by each
 * search, so a change of mount counts from the next call.
 */
#include "packagefs/mount/VisualFileSystem.h"

#include "packagefs/FileSystem.h"
#include "packagefs/runtime/Debug.h"

namespace Tessel {
namespace {

// A store that gives null, as a `VFS_File` also does when a stream fails to open, passes the
// search on. Block numbers belong to one package, so with a number the first store that can open
// such a block wins.
template <class File>
StreamPtr FirstStream(File file, bool bundle) {
    for (const auto& store : VisualFileSystem::GetFileSystem()) {
        if (StreamPtr stream = store->GetStream(file, bundle)) return stream;
    }
    return nullptr;
}

[[noreturn]] void NotImplemented(std::string_view operation) {
    throw Error(Format("VisualFileSystem.{0} is not implemented", operation));
}

}  // namespace

FileStores VisualFileSystem::GetFileSystem() {
    // Persistent packages come first, so that an updated file hides the read-only copy.
    FileStores stores = FileSystem::persistent;
    stores.insert(stores.end(), FileSystem::readOnly.begin(), FileSystem::readOnly.end());
    return stores;
}

StreamPtr VisualFileSystem::GetStream(std::string_view name, bool bundle) {
    return FirstStream(name, bundle);
}

StreamPtr VisualFileSystem::GetStream(int blockIndex, bool bundle) {
    return FirstStream(blockIndex, bundle);
}

Bytes VisualFileSystem::ReadFile(std::string_view name) {
    for (const auto& store : GetFileSystem()) {
        // An empty file ends the search too; only a missing one moves it on.
        if (std::optional<Bytes> content = store->ReadFile(name)) return std::move(*content);
    }
    return {};
}

StreamPtr VisualFileSystem::GetBundleStream(std::string_view name) {
    StreamPtr stream = FileSystem::fileMap().GetBundleStream(name);
    return stream ? stream : GetStream(name, true);
}

Ref<AssetBundle> VisualFileSystem::LoadAssetBundle(const std::string& name, StreamPtr& stream) {
    // Set in every case: null for an unknown name, and still the opened stream when the load below
    // gives no bundle.
    stream = GetBundleStream(name);
    if (!stream) return nullptr;
    Ref<AssetBundle> bundle = AssetBundle::LoadFromStream(stream);
    if (!bundle) Debug::CleanError("assetBundle is NULL!! " + name);
    return bundle;
}

Ref<BundleRequest> VisualFileSystem::LoadAssetBundleAsync(const std::string& name, StreamPtr& stream) {
    stream = GetBundleStream(name);
    if (stream) return AssetBundle::LoadFromStreamAsync(stream);
    Debug::CleanError("LoadAssetBundleAsync failed!! assetBundleName: " + name);
    return nullptr;
}

void VisualFileSystem::Close() {
    for (const auto& store : GetFileSystem()) store->Close();
}

iFileMap& VisualFileSystem::fileMap() {
    return FileSystem::fileMap();
}

const std::string& VisualFileSystem::GetPath() {
    NotImplemented("GetPath");
}

int VisualFileSystem::GetSort() {
    NotImplemented("GetSort");
}

bool VisualFileSystem::ReadFile(std::string_view, Bytes&) {
    NotImplemented("ReadFile");
}

bool VisualFileSystem::WriteFIle(std::string_view, ByteSpan) {
    NotImplemented("WriteFIle");
}

bool VisualFileSystem::RemoveFile(std::string_view) {
    NotImplemented("RemoveFile");
}

}  // namespace Tessel

/*
 * Opens bundles and reads stored files, from mounted packages, from loose files or from bytes in
 * memory; for bundles by name, `TesselConfig::sfPackage` chooses between the first two. A version
 * file names a file map, which is itself loaded from a bundle and then turns file names into
 * stored names. `Start` takes its cache targets from the mounted stores and the boot index, so
 * both have to be filled before it runs. `Close` drops the stream cache before it closes the
 * packages.
 */
#include "packagefs/FileSystem.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/platform/Files.h"
#include "packagefs/ini/GameConfig.h"
#include "packagefs/mount/BootFileMap.h"
#include "packagefs/mount/VisualFileSystem.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/GamePath.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/streams/ByteBuffer.h"
#include "packagefs/streams/StreamPoolThread.h"

namespace Tessel {
namespace {

// Serves the blocking and the async load alike, as `Result` follows from the loader passed in. The
// key has to be set before the loader gets the stream, because the loader may read at once.
template <class Result>
Result LoadServedBytes(StreamPtr scrambled, Result (*load)(StreamPtr)) {
    try {
        const auto window = std::make_shared<BundleEncodeStream>(std::move(scrambled));
        window->SetCode(BundleKey());
        return load(window);
    } catch (const std::exception& error) {
        Config::SetClean("failed!!!" + WithStack(error, " "));
        return nullptr;
    }
}

}  // namespace

iFileMap& FileSystem::fileMap() {
    return BootFileMap::Instance();
}

FileSystem& FileSystem::Instance() {
    return Immortal<FileSystem>();
}

Sequence FileSystem::InitUpdateFile() {
    co_await NextFrame();
    // Cleared only after the frame's wait, so the earlier maps still answer until then, and a
    // second run replaces them instead of adding to them.
    updateFileList.clear();
    for (const FileStores* stores : {&readOnly, &persistent}) {
        const Ref<UpdateFile> map = GetLoadUpdateFile(GetFileMapName(*stores));
        // Each map goes to the front, so the persistent one, loaded last, is asked first. `GetMd5`
        // takes the first hit, and an updated file thereby hides the one that came with the app.
        if (map) updateFileList.insert(updateFileList.begin(), map);
    }
}

std::string FileSystem::GetMd5(std::string_view fileName) const {
    for (const Ref<UpdateFile>& map : updateFileList) {
        if (const std::string* md5 = map->GetMd5(fileName)) return *md5;
    }
    return {};
}

Ref<UpdateFile> FileSystem::GetLoadUpdateFile(const std::string& fileMapName) {
    if (fileMapName.empty()) return nullptr;
    StreamPtr stream;
    const Ref<AssetBundle> bundle = VisualFileSystem::LoadAssetBundle(fileMapName, stream);
    if (!bundle) {
        Config::SetClean("Read FileMap Error!!!:fileMapName:" + fileMapName);
        return nullptr;
    }
    Ref<UpdateFile> map = bundle->LoadAsset<UpdateFile>(Config::filesAsset);
    // The name becomes part of the path of the dump, so one that is not plain gets no dump.
    if (TesselConfig::fileLog && Files::IsPlainName(fileMapName)) {
        UpdateFile::LogToFile(*bundle, map, GamePath::persistentPackage() + "/" + fileMapName + ".fileMap");
    }
    // False keeps the loaded map usable after the bundle is gone. The stream is closed second,
    // since the bundle reads from it.
    bundle->Unload(false);
    stream->Close();
    // Checked only now, so that a bundle without the map is unloaded and its stream closed too.
    if (!map) Config::SetClean("Init failed!! localUpdateFile is null");
    return map;
}

Ref<UpdateFile> FileSystem::LoadUpdateFile(const std::string& path) {
    const Ref<AssetBundle> bundle = LoadAssetBundle(path);
    if (!bundle) return nullptr;
    Ref<UpdateFile> map = bundle->LoadAsset<UpdateFile>(Config::filesAsset);
    // The stream was local to `LoadAssetBundle`, so unlike in `GetLoadUpdateFile` there is none to
    // close here.
    bundle->Unload(false);
    return map;
}

std::string FileSystem::GetFileMapName(const FileStores& files) {
    std::optional<Bytes> versionFile = ReadFile(GamePath::resInfo, files);
    if (!versionFile) return {};
    GameConfig config;
    config.Load(std::move(*versionFile));
    // A version file that names no map gives the same empty name as a missing version file, and
    // `GetLoadUpdateFile` answers that with null without marking anything.
    return config.GetFileMap().value_or("");
}

void FileSystem::Start() {
    if (!TesselConfig::cacheStream) return;
    streamCache = StreamPoolThread::Start();
    // The pool and this class share one cache object, so the targets set below also hold for the
    // pool.
    StreamPool::Instance().cache = streamCache;
    StartStreamCache(readOnly);
    StartStreamCache(persistent);
    // A second registration, which outlasts `Close` and lets the batches under way arrive.
    TickManager::AddTick(streamCache);
}

// Shares `streamInitNum` out among the packages by their part of the indexed files. With 300 of
// 1200 files and a `streamInitNum` of 20, a package gets 300 / 1200 * 20 = 5 streams.
void FileSystem::StartStreamCache(const FileStores& fileSystems) {
    const auto total = static_cast<float>(fileMap().GetFileNum());
    for (const auto& store : fileSystems) {
        // A package's count never falls when names are removed, so after many updates it can exceed the total.
        const float names = std::min(static_cast<float>(fileMap().GetFileNum(store->FileNo())), total);
        // An empty index would divide by zero, so it asks for no streams.
        const float target = total > 0 ? names / total * static_cast<float>(TesselConfig::streamInitNum) : 0;
        streamCache->SetCache(store->GetPath(), Math::ToInt(target));
    }
}

void FileSystem::Close() {
    // The exchange empties the member first, so `ExistStreamCache` answers false from here on. The
    // pointer it returns keeps the cache alive until `Remove` is done.
    TickManager::Remove(std::exchange(streamCache, nullptr).get());
    VisualFileSystem::Close();
}

bool FileSystem::ExistStreamCache(std::string_view md5) {
    if (!TesselConfig::sfPackage || !streamCache) return false;
    const std::optional<iFileMap::Location> location = fileMap().GetFileSystem(md5);
    if (!location) return false;
    const std::string& path = location->store->GetPath();
    // A ready stream may lie in either place: opened ahead in the cache, or held by the pool.
    return streamCache->ExistCache(path) || StreamPool::Instance().ExistCache(path);
}

Ref<AssetBundle> FileSystem::LoadAssetBundleStream(const std::string& md5, StreamPtr& stream) {
    return TesselConfig::sfPackage ? VisualFileSystem::LoadAssetBundle(md5, stream)
                                   : LoadBundleFromFileStream(md5, stream);
}

Ref<BundleRequest> FileSystem::LoadAssetBundleAsync(const std::string& md5, StreamPtr& stream) {
    return TesselConfig::sfPackage ? VisualFileSystem::LoadAssetBundleAsync(md5, stream)
                                   : LoadBundleFromFileStreamAsync(md5, stream);
}

Ref<AssetBundle> FileSystem::LoadAssetBundle(const std::string& md5) {
    StreamPtr stream;
    // The local stream may go out of scope here, because the bundle keeps it alive.
    return TesselConfig::sfPackage ? VisualFileSystem::LoadAssetBundle(md5, stream) : AssetBundle::LoadFromFile(md5);
}

Ref<AssetBundle> FileSystem::LoadBundleFromFileStream(const std::string& assetBundleName, StreamPtr& stream) {
    try {
        stream = GetBundleStream(assetBundleName);
        return AssetBundle::LoadFromStream(stream);
    } catch (const std::exception&) {
        // The stream may have been opened before the load threw. Clearing it keeps the caller from
        // holding a stream without a bundle.
        stream = nullptr;
        Debug::CleanError(assetBundleName + " failed!!!");
        return nullptr;
    }
}

// The catch covers only opening the file and starting the load. What goes wrong after the return
// has to be seen from the request.
Ref<BundleRequest> FileSystem::LoadBundleFromFileStreamAsync(const std::string& assetBundleName, StreamPtr& stream) {
    try {
        stream = GetBundleStream(assetBundleName);
        return AssetBundle::LoadFromStreamAsync(stream);
    } catch (const std::exception& error) {
        stream = nullptr;
        Config::SetClean(assetBundleName + " failed!!!" + WithStack(error, " "));
        return nullptr;
    }
}

StreamPtr FileSystem::GetBundleStream(const std::string& fileName) {
    return std::make_shared<BundleFileStream>(fileName);
}

// Creates the file through the stream type that `GetBundleStream` reads with.
StreamPtr FileSystem::CreateBundle(const std::string& abFile) {
    return std::make_shared<BundleFileStream>(abFile, FileStream::Mode::Create);
}

Ref<AssetBundle> FileSystem::LoadBundleFromBytes(StreamPtr stream) {
    return LoadServedBytes(std::move(stream), &AssetBundle::LoadFromStream);
}

Ref<BundleRequest> FileSystem::LoadBundleFromBytesAsync(StreamPtr stream) {
    return LoadServedBytes(std::move(stream), &AssetBundle::LoadFromStreamAsync);
}

std::optional<Bytes> FileSystem::ReadFile(std::string_view fileName, const FileStores& fileSystems) {
    // A copy, because the reordering below must not change the lookup order of the mounted
    // packages.
    FileStores stores = fileSystems;
    if (const std::optional<iFileMap::Location> indexed = fileMap().GetFileSystem(fileName)) {
        // Moves the indexed store to the front and keeps the order of the others: A, B, C with the
        // index naming C are tried as C, A, B. If the indexed store is not among them, nothing
        // moves.
        std::stable_partition(stores.begin(), stores.end(),
                              [&](const auto& store) { return store.get() == indexed->store; });
    }
    for (const auto& store : stores) {
        // A store without the file gives no stream, and the next one is tried.
        if (const StreamPtr stream = store->GetStream(fileName, false)) return ReadWhole(*stream);
    }
    return std::nullopt;
}

bool FileSystem::FileExist(const std::string& filePath) {
    return Files::Exists(filePath);
}

StreamPtr FileSystem::Open(const std::string& path) {
    return StreamPool::Instance().Open(path);
}

StreamPtr FileSystem::Create(const std::string& path) {
    return StreamPool::Instance().Create(path);
}

void FileSystem::Recycle(StreamPtr stream) {
    StreamPool::Instance().Recycle(std::move(stream));
}

}  // namespace Tessel

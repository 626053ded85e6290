#pragma once

#include "engine/assets/AssetBundle.h"
#include "packagefs/manifest/UpdateFile.h"
#include "packagefs/mount/iFileSystem.h"

namespace Tessel {

class StreamPoolThread;

/// Where the rest of the module opens bundles and reads stored files. What turns out damaged writes the clean marker
/// and comes back empty. Main thread only.
///
/// A bundle keeps its stream alive. A caller that takes the stream too closes it after unloading the bundle.
class FileSystem {
public:
    /// The mounted packages: those that came with the app, and those that updates wrote.
    static inline FileStores readOnly;
    static inline FileStores persistent;
    /// The boot index; empty before the mount.
    static iFileMap& fileMap();

    /// Holds the file maps.
    static FileSystem& Instance();
    /// Waits a frame, and loads the file maps that the packages' version files name.
    Sequence InitUpdateFile();
    /// The name under which a file is stored; empty when no file map knows it.
    std::string GetMd5(std::string_view fileName) const;
    /// Empty for an empty name.
    static Ref<UpdateFile> GetLoadUpdateFile(const std::string& fileMapName);
    /// From any bundle that `LoadAssetBundle` finds; silently empty when there is none.
    static Ref<UpdateFile> LoadUpdateFile(const std::string& path);
    /// What the version file of those stores names; empty when there is none.
    static std::string GetFileMapName(const FileStores& files);

    /// Starts opening streams of the packages ahead, unless `TesselConfig::cacheStream` is off.
    static void Start();
    /// Closes the packages, when the module quits.
    static void Close();
    /// Whether the file could be read without opening its package.
    static bool ExistStreamCache(std::string_view md5);

    // By stored name or, with `TesselConfig::sfPackage` off, by the path of a loose file.
    static Ref<AssetBundle> LoadAssetBundleStream(const std::string& md5, StreamPtr& stream);
    static Ref<BundleRequest> LoadAssetBundleAsync(const std::string& md5, StreamPtr& stream);
    /// With `sfPackage` off, the file is an unscrambled one.
    static Ref<AssetBundle> LoadAssetBundle(const std::string& md5);

    // A loose scrambled file.
    static Ref<AssetBundle> LoadBundleFromFileStream(const std::string& assetBundleName, StreamPtr& stream);
    static Ref<BundleRequest> LoadBundleFromFileStreamAsync(const std::string& assetBundleName, StreamPtr& stream);
    static StreamPtr GetBundleStream(const std::string& fileName);
    static StreamPtr CreateBundle(const std::string& abFile);

    // Scrambled bytes, as the content server sends them.
    static Ref<AssetBundle> LoadBundleFromBytes(StreamPtr stream);
    static Ref<BundleRequest> LoadBundleFromBytesAsync(StreamPtr stream);

    /// A whole file from those stores: the copy that the boot index names if that is in one of them, else the first.
    static std::optional<Bytes> ReadFile(std::string_view fileName, const FileStores& fileSystems);

    static bool FileExist(const std::string& filePath);

    // As in `StreamPool`.
    static StreamPtr Open(const std::string& path);
    static StreamPtr Create(const std::string& path);
    static void Recycle(StreamPtr stream);

private:
    static void StartStreamCache(const FileStores& fileSystems);

    static inline std::shared_ptr<StreamPoolThread> streamCache;
    /// In the order of lookup: the persistent packages' map, then the read-only ones'.
    std::vector<Ref<UpdateFile>> updateFileList;
};

}  // namespace Tessel

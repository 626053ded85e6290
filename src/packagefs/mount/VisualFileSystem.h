#pragma once

#include "engine/assets/AssetBundle.h"
#include "packagefs/mount/iFileSystem.h"

namespace Tessel {

/// All mounted packages as one. The boot index decides for the names that it knows; for any other the persistent
/// packages are asked, then the read-only ones. Main thread only.
class VisualFileSystem {
public:
    /// The stores in the order in which they are asked.
    static FileStores GetFileSystem();

    /// These three ask only the stores. Null, or empty, when none has the file.
    static StreamPtr GetStream(std::string_view name, bool bundle);
    static StreamPtr GetStream(int blockIndex, bool bundle);
    static Bytes ReadFile(std::string_view name);
    static StreamPtr GetBundleStream(std::string_view name);

    /// Silently empty for an unknown name. A file that is no bundle writes the clean marker.
    static Ref<AssetBundle> LoadAssetBundle(const std::string& name, StreamPtr& stream);
    /// An unknown name writes the clean marker.
    static Ref<BundleRequest> LoadAssetBundleAsync(const std::string& name, StreamPtr& stream);

    static void Close();

    /// The boot index.
    static iFileMap& fileMap();
    // Packages are registered with the boot index by the mount, so these two do nothing.
    static bool MountFileSystem(const std::shared_ptr<iFileSystem>&) { return true; }
    static bool UnFileSystem(const std::shared_ptr<iFileSystem>&) { return true; }

    // The store operations of one package. Most mean nothing for all packages together and raise an `Error`.
    static bool Enabled() { return true; }
    static void SetEnabled(bool) {}
    static int FileNo() { return 0; }
    static const std::string& GetPath();
    static int GetSort();
    static bool ReadFile(std::string_view name, Bytes& bytes);
    static bool WriteFIle(std::string_view name, ByteSpan bytes);
    static bool RemoveFile(std::string_view name);
    static bool RemoveFile(int) { return false; }
};

}  // namespace Tessel

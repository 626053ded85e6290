#pragma once

#include "packagefs/manifest/ITesselDatabase.h"

namespace Tessel {

/// Holds the manifest, and finds where a file is stored.
class DatabaseManager {
public:
    /// One that knows nothing, until `InitStream` succeeds.
    static ITesselDatabase& manifest();
    /// Empties the resource cache and reads the manifest from the packages. A failure is logged.
    static bool InitStream();
    static bool ExistAssetPath(std::string_view path) { return manifest().ExistAssetPath(path); }

    /// `path` is that of a loose file if there is one and no package holds the name; else it is the name itself.
    static bool SearchFilePath(const std::string& fileName, std::string& path);
    /// The same for the name under which the file is stored.
    static std::string SearchPathMD5(const std::string& fileName);
    /// Always false, with an empty `file`: bundles are found through `SearchPathMD5`.
    static bool LocateAssetBundle(std::string_view, std::string& file) {
        file.clear();
        return false;
    }

private:
    static inline Ref<ITesselDatabase> manifest_;
};

/// The path of the file `name` below `folder`, if it exists. The name may come from a server: one that would leave the
/// folder finds nothing.
std::optional<std::string> FindLooseFile(const std::string& folder, const std::string& name);

}  // namespace Tessel

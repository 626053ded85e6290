#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vocabulary.h"
#include "engine/assets/AssetImporters.h"
#include "engine/base/StringMap.h"

namespace Vessa {
class AssetBundle;
}

namespace Tessel {

/// The file map: every file of one version of the content, with the MD5 under which it is stored and served.
class UpdateFile : public DataAsset {
public:
    /// Builds the lookups; of a repeated key the first counts. Raises an `Error` when the lists differ in length.
    void OnAfterDeserialize() override;

    /// Null when the map has no such entry.
    const std::string* GetMd5(std::string_view file) const;
    const std::string* GetFileName(std::string_view md5) const;
    const std::vector<std::string>& GetMD5() const { return md5; }

    /// Why a device refuses a file of this name in an update's map, or empty when it takes it: each name must stay in
    /// the folder that the files are stored in. The content tool refuses to build a bundle that a device would refuse.
    static std::string RefusalOf(std::string_view name);

    /// Writes a readable dump of a file map and of the bundle that it came from.
    static void LogToFile(AssetBundle& bundle, const Ref<UpdateFile>& updateFile, const std::string& path);

    static void Describe(Type<UpdateFile>& type);

    // Parallel lists.
    std::vector<std::string> fileName;
    std::vector<std::int64_t> size;
    std::vector<std::string> md5;

private:
    StringMap<std::string> fileDic;
    StringMap<std::string> md5Dic;
};

}  // namespace Tessel

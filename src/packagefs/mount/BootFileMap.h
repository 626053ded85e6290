#pragma once

#include <map>
#include <unordered_set>

#include "engine/base/StringMap.h"
#include "packagefs/mount/VFS_File.h"

namespace Tessel {

using NameSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

/// The boot index: for every name in the mounted packages, the one copy that counts. Main thread only.
class BootFileMap final : public iFileMap {
public:
    static BootFileMap& Instance();
    /// Empties the instance, and makes it forget its packages.
    static void Reset();

    /// Loads the file, once the packages are registered. When that fails the index is reset and the file deleted, and
    /// for a damaged file the clean marker is written.
    bool Open(const std::string& path);
    /// False when the file is missing, of another format, or names something that the packages do not hold there.
    /// Raises an `Error` for a damaged one.
    bool Load(const std::string& path);
    /// The file is whole afterwards, new or as it was. A failure is logged and gives false.
    bool Save(const std::string& path);
    bool Save();

    void AddFileSystem(int fileNo, std::shared_ptr<VFS_File> store);
    void RemoveFileSystem(int fileNo) { fileDic.erase(fileNo); }
    /// Null when no package has that number.
    VFS_File* GetFileSystem(int fileNo) const;

    bool ExistFile(std::string_view file) const override { return fileIndexDic.contains(file); }
    std::optional<Location> GetFileSystem(std::string_view fileName) const override;
    int GetFileNum(int fileNo) const override;
    int GetFileNum() const override { return static_cast<int>(fileIndexDic.size()); }
    /// Locations are packed by `IndexDataBlock::Package`.
    std::optional<std::uint64_t> GetFile(std::string_view file) const;
    const StringMap<std::uint64_t>& GetAllFile() const { return fileIndexDic; }
    bool IsReadOnly(const iFileSystem* store) const;

    void SetFile(std::string fileName, int sFileNo, int blockIndex);
    /// Counts one more name for that package.
    void SetFileNum(int sFileNo) { ++fileNum[sFileNo]; }
    void RemoveFile(const std::string& file) { fileIndexDic.erase(file); }
    /// Removes each name outside `whiteFile` from the index and from its package, unless that is read-only. Nothing is
    /// saved, and the packages are left open for writing.
    void RemoveFileWhitWhite(const NameSet& whiteFile);

    IndexHeader indexHeader;
    Packages readOnlyFiles;
    Packages persistentFiles;

private:
    bool LoadEntries(Stream& file, const Key& key);

    std::map<int, std::shared_ptr<VFS_File>> fileDic;
    StringMap<std::uint64_t> fileIndexDic;
    std::map<int, int> fileNum;
    FlagCode flagCode = FlagCode::Make("SBF");
};

}  // namespace Tessel

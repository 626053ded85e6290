#pragma once

#include "packagefs/mount/BootFileMap.h"

namespace Tessel {

/// The update writer: stores downloaded files in the persistent packages, and makes new packages as those fill up.
/// Errors of the disk are raised, and the writer can be used again after one. Main thread only.
///
/// The version file decides which content a launch sees, and storing it takes effect in one step. So an update that
/// may be cut short at any point goes: add every file, `Flush`, add the version file, drop the old files, `Flush`.
class TesselFileHelper : public Shared {
public:
    /// The names that a new package has room for.
    static inline int filesPerPackage = 10000;

    /// The file is in its package when this returns, and in the boot index file after `Flush`. False for an empty one.
    bool AddFile(Stream& source, const std::string& fileName);
    bool AddFile(const std::string& fileFullPath, const std::string& fileName);
    bool AddFile(Bytes bytes, const std::string& fileName);
    /// Drops every file of the persistent packages that is not listed, and the copies that no longer count. They stay
    /// on the disk until `Flush`.
    void ValidateFile(const NameSet& whiteFile);
    /// Checks the added files against their names, saves the boot index and then the packages, and reopens those for
    /// reading. False when a file failed its check, and was dropped, or the index could not be saved.
    bool Flush();
    /// Gives up what was not flushed, and leaves the packages open for reading.
    void Dispose();

    /// Makes a name pass every check.
    void AddWhiteList(std::string name) { WhiteList.insert(std::move(name)); }
    /// Whether the stored file has that MD5. Those of read-only packages are trusted.
    bool ValidateFile(const std::string& fileName, std::string_view md5Value) const;
    /// Logs each indexed file whose name is not its MD5.
    void ValidateFileAll() const;
    /// Empty for a name that the index does not hold.
    static Bytes ReadFile(std::string_view fileName);
    /// Of the whole stream, which it closes.
    static std::string GetFileMD5(Stream& stream);

    NameSet failedFiles;

private:
    VFS_File& GetLastFile();
    VFS_File& CreateFile();
    int Store(VFS_File& package, Stream& source, const std::string& fileName);
    void UnindexVersionFile();
    bool CheckAddedFiles();

    /// Added since the last `Flush`.
    NameSet validateFiles;
    NameSet WhiteList;
    std::shared_ptr<VFS_File> lastSFile;
};

}  // namespace Tessel

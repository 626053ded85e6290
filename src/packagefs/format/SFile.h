#pragma once

#include <unordered_map>

#include "packagefs/format/BlockTable.h"
#include "packagefs/streams/BundleStream.h"

namespace Tessel {

/// What a new package is to be.
struct SFileDescriptor {
    VersionWords appVer = {};
    VersionWords resVer = {};
    int maxBlockDataCount = 10000;
    int maxFileCount = 10000;
    bool canWrite = true;
    int fileNumber = 0;
};

/// One open package: many named files in one. Its tables are held in memory, and changes to them reach the disk at
/// `Save`. Errors of the file are raised; after one, reopen the package. Main thread only.
class SFile {
public:
    /// What `AddFile` gives in place of a block index.
    static constexpr int kFull = -1;
    static constexpr int kEmptySource = -2;

    struct Entry {
        std::string name;
        int blockIndex;
    };
    /// A stretch of the file that holds the package.
    struct Extent {
        std::int64_t position;
        std::int64_t size;
    };

    /// A package without names, until `Open` or `SetFileDescriptor`.
    explicit SFile(std::shared_ptr<BundleStream> stream = std::make_shared<BundleStream>());
    SFile(const SFile&) = delete;
    SFile& operator=(const SFile&) = delete;

    /// Reads the tables. False for a file that is no package; raises an `Error` for a damaged one.
    bool Open();
    /// Writes the empty tables of a new package.
    void SetFileDescriptor(const SFileDescriptor& descriptor);
    void Close() { stream_->Close(); }
    /// False for a file that is no package, until `SetFileDescriptor`.
    bool IsPackage() const { return isPackage_; }

    const std::string& filePath() const { return stream_->filePath; }
    int FileNo() const { return superBlock_.no; }
    const SuperBlock& GetSuperBlock() const { return superBlock_; }
    void SetModifyVersion(int version);
    /// The data key.
    const Key& GetEncode() const { return dataKey_; }
    bool IsWritable() const { return stream_->CanWrite(); }

    int FileCount() const { return static_cast<int>(blockDataDic.size()); }
    /// In the order of their records.
    std::vector<Entry> Entries() const;
    std::optional<int> GetDataBlockIndex(std::string_view name) const;
    DataBlockStatus GetDataBlockStatus(int blockIndex) const { return blocks_.Status(blockIndex); }
    /// Nothing for an empty record.
    std::optional<Extent> GetFileStream(int blockIndex) const;
    std::optional<Bytes> GetBytes(std::string_view name);

    /// Stores the whole of `source`, and gives its block index. A file of that name is replaced, in place when it
    /// takes the same number of units. Raises an `Error` for a name or a file that the format has no room for.
    int AddFile(Stream& source, std::string_view name);
    /// False when the record is no live file.
    bool RemoveFile(int blockIndex);
    /// Writes what changed, in an order that leaves a sound package wherever it is cut short. Does nothing unless the
    /// package is writable.
    void Save();
    /// Returns when all that was written is on the disk.
    void Sync() { stream_->Flush(); }

private:
    bool IsNamed(int blockIndex) const;
    void ReadNames();
    void AdoptName(int blockIndex, std::string name);
    int TakeNameRecord();
    void WriteFileToDisk(Stream& source, const DataBlock& block);
    void WriteHeader();
    std::int64_t GetEndPosition() const;

    std::shared_ptr<BundleStream> stream_;
    FlagCode flagCode_;
    SuperBlock superBlock_;
    Key dataKey_ = {};
    PackageLayout layout_;
    BlockTable blocks_;
    /// The live name records. It never grows, so the name table can point into it.
    std::vector<std::optional<std::string>> names_;
    /// The name table.
    std::unordered_map<std::string_view, int> blockDataDic;
    int nameCursor_ = 0;
    std::set<int> dirtyNames_;
    bool isPackage_ = false;
    bool dirtyFlag_ = false;
    bool dirtySuperBlock_ = false;
};

class SFileFactory {
public:
    /// A new writable package in place of any file at `path`. It is no package on the disk before its first `Save`.
    static std::unique_ptr<SFile> CreateSFile(const std::string& path, const SFileDescriptor& descriptor);
};

}  // namespace Tessel

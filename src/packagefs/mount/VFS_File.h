#pragma once

#include "packagefs/format/SFile.h"
#include "packagefs/mount/iFileSystem.h"

namespace Tessel {

/// One mounted package. A package or a stream that fails to open writes the clean marker.
class VFS_File final : public iFileSystem {
public:
    static constexpr std::int64_t kWholeFile = -1;

    /// Opens the package that is all of `file`, or a stretch of it; for writing when `write` is set. A file that is no
    /// package gives one without names. Raises an `Error` for a damaged one.
    void SetBundleStream(const std::string& file, std::int64_t offset = kWholeFile, std::int64_t size = kWholeFile);
    /// As `SetBundleStream`, but a damaged package leaves the clean marker alone: for a look at a package that is not
    /// mounted.
    void Open(const std::string& file, std::int64_t offset = kWholeFile, std::int64_t size = kWholeFile);
    /// Reads the package from the disk again. What was not saved is lost.
    void Reopen() { SetBundleStream(baseFilePath, baseOffset, baseSize); }
    /// Reopens it in that mode, unless it is open so already.
    void SetWritable(bool writable);
    void Close() override { sFile->Close(); }

    /// Lasts until the package is reopened.
    SFile& Package() const { return *sFile; }
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }
    int FileNo() const override { return sFile->FileNo(); }
    const std::string& GetPath() const override { return baseFilePath; }
    int GetSort() const override { return 0; }
    const Key& GetFileCode() const { return sFile->GetEncode(); }
    Key GetBundleCode() const { return BundleKey(GetFileCode()); }

    std::optional<Bytes> ReadFile(std::string_view file) override { return sFile->GetBytes(file); }
    /// Not supported: files are read whole, or through streams.
    bool ReadFile(std::string_view file, Bytes& bytes) override;
    /// Not supported: files are stored from streams, with `AddFile`.
    bool WriteFIle(std::string_view /*file*/, ByteSpan /*bytes*/) override { return false; }
    StreamPtr GetStream(std::string_view fileName, bool bundle) override;
    StreamPtr GetStream(int blockIndex, bool bundle) override;

    /// As `SFile::AddFile`.
    int AddFile(Stream& source, std::string_view fileName);
    /// Not supported: raises an `Error`. Files are removed by block.
    bool RemoveFile(std::string_view file) override;
    bool RemoveFile(int block) override;
    void Save();
    bool versionChanged() const { return intModifyVersion != modifyVersion; }

    bool write = false;

private:
    StreamPtr OpenBlock(int blockIndex, bool bundle, std::string_view fileName);

    std::string baseFilePath;
    std::int64_t baseOffset = kWholeFile;
    std::int64_t baseSize = kWholeFile;
    /// The package's counter when it was opened, and this object's own.
    int intModifyVersion = 0;
    int modifyVersion = 0;
    bool enabled = true;
    std::unique_ptr<SFile> sFile = std::make_unique<SFile>();
};

using Packages = std::vector<std::shared_ptr<VFS_File>>;

}  // namespace Tessel

/*
 * Opens one package, from a file of its own or a stretch of a larger one, and hands out streams
 * over its blocks. The open `SFile` turns names into block numbers; each stream then opens
 * `baseFilePath` anew and covers one block's extent. Changes go through the same `SFile` and have
 * to be saved before a reopen, which reads the disk again.
 */
#include "packagefs/mount/VFS_File.h"

#include "packagefs/manifest/ITesselDatabase.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/streams/StreamPool.h"

namespace Tessel {

namespace {

/// Narrows `stream` to the stretch of its file that holds the package, unless that is all of it.
void Confine(BundleStream& stream, std::int64_t offset, std::int64_t size) {
    if (offset == VFS_File::kWholeFile || size == VFS_File::kWholeFile) return;
    // Subtracting avoids the overflow that adding two large numbers could bring. In a file of 100
    // bytes, a size of 40 allows offset 60, while 61 raises the error.
    if (size <= 0 || offset > stream.Length() - size) throw Error("the package does not fit its file");
    stream.SetBaseOffset(offset, size);
}

}  // namespace

void VFS_File::SetBundleStream(const std::string& file, std::int64_t offset, std::int64_t size) {
    try {
        Open(file, offset, size);
    } catch (const std::exception& error) {
        Debug::CleanError("文件效验错误!!!" + WithStack(error, ":"));
        throw;
    }
}

void VFS_File::Open(const std::string& file, std::int64_t offset, std::int64_t size) {
    baseFilePath = file;
    baseOffset = offset;
    baseSize = size;
    // The old package goes before the new one is opened. Should that fail, `sFile` is an empty
    // package and not null, so `Package()` still has an object to return.
    sFile = std::make_unique<SFile>();
    auto stream = write ? BundleStream::Create(file) : std::make_shared<BundleStream>(file);
    Confine(*stream, offset, size);
    auto package = std::make_unique<SFile>(std::move(stream));
    package->Open();
    intModifyVersion = package->GetSuperBlock().modifyVersion;
    sFile = std::move(package);
}

void VFS_File::SetWritable(bool writable) {
    // Reopening loses unsaved changes, so a package already in that mode is left alone. `write` by
    // itself does not tell, since it can be set before a package is opened.
    if (write == writable && sFile->IsWritable() == writable) return;
    Close();
    StreamPool::Instance().Release(false);
    write = writable;
    Reopen();
}

StreamPtr VFS_File::GetStream(std::string_view fileName, bool bundle) {
    const std::optional<int> blockIndex = sFile->GetDataBlockIndex(fileName);
    return blockIndex ? OpenBlock(*blockIndex, bundle, fileName) : nullptr;
}

StreamPtr VFS_File::GetStream(int blockIndex, bool bundle) {
    return OpenBlock(blockIndex, bundle, {});
}

int VFS_File::AddFile(Stream& source, std::string_view fileName) {
    ++modifyVersion;
    return sFile->AddFile(source, fileName);
}

bool VFS_File::ReadFile(std::string_view /*file*/, Bytes& bytes) {
    bytes.clear();
    return false;
}

bool VFS_File::RemoveFile(std::string_view /*file*/) {
    ++modifyVersion;
    ThrowNotImplemented();
}

bool VFS_File::RemoveFile(int block) {
    ++modifyVersion;
    return sFile->RemoveFile(block);
}

void VFS_File::Save() {
    sFile->SetModifyVersion(modifyVersion);
    sFile->Save();
}

StreamPtr VFS_File::OpenBlock(int blockIndex, bool bundle, std::string_view fileName) {
    // Nothing adds `baseOffset` here, so the position has to count from the start of the file.
    const std::optional<SFile::Extent> extent = sFile->GetFileStream(blockIndex);
    if (!extent) return nullptr;
    try {
        auto stream = std::make_shared<BundleEncodeStream>(baseFilePath);
        stream->SetBaseOffset(extent->position, extent->size);
        stream->SetCode(bundle ? GetBundleCode() : GetFileCode());
        return stream;
    } catch (const std::exception& error) {
        const std::string file = fileName.empty() ? ToText(blockIndex) : std::string(fileName);
        Debug::CleanError(Format("Exception=>GetStream:{0}\n{1},{2}", file, error.what(), StackOf(error)));
        return nullptr;
    }
}

}  // namespace Tessel

#include "packagefs/mount/TesselFileHelper.h"

#include <algorithm>

#include "engine/platform/Files.h"
#include "packagefs/FileSystem.h"
#include "packagefs/paths/sIO.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/streams/ByteBuffer.h"

namespace Tessel {
namespace {

/// Free blocks take records too.
constexpr int kBlocksPerFile = 4;

BootFileMap& Index() {
    return BootFileMap::Instance();
}

/// The persistent package whose copy of the name counts; null when there is none.
iFileSystem* PersistentHolderOf(std::string_view name) {
    const std::optional<iFileMap::Location> location = Index().GetFileSystem(name);
    return location && !Index().IsReadOnly(location->store) ? location->store : nullptr;
}

Packages WritablePackages() {
    Packages packages = Index().persistentFiles;
    std::erase_if(packages, [](const auto& package) { return !package->write; });
    return packages;
}

}  // namespace

bool TesselFileHelper::AddFile(Stream& source, const std::string& fileName) {
    if (source.Length() <= 0) {
        sDebug::LogError("file not exist!!!" + fileName);
        return false;
    }
    if (fileName == GamePath::resInfo) UnindexVersionFile();

    int blockIndex = Store(GetLastFile(), source, fileName);
    if (blockIndex == SFile::kFull) blockIndex = Store(CreateFile(), source, fileName);
    Index().SetFile(fileName, lastSFile->FileNo(), blockIndex);
    Index().SetFileNum(lastSFile->FileNo());
    validateFiles.insert(fileName);
    return true;
}

bool TesselFileHelper::AddFile(const std::string& fileFullPath, const std::string& fileName) {
    FileStream source(fileFullPath);
    return AddFile(source, fileName);
}

bool TesselFileHelper::AddFile(Bytes bytes, const std::string& fileName) {
    MemoryStream source(std::move(bytes));
    return AddFile(source, fileName);
}

void TesselFileHelper::ValidateFile(const NameSet& whiteFile) {
    Index().RemoveFileWhitWhite(whiteFile);
    // What the index does not point at: copies that a later package replaced, and the files of an unfinished update.
    for (const auto& package : Index().persistentFiles) {
        for (const auto& [name, blockIndex] : package->Package().Entries()) {
            const iFileSystem* holder = PersistentHolderOf(name);
            if (holder ? holder == package.get() : whiteFile.contains(name)) continue;
            package->SetWritable(true);
            package->RemoveFile(blockIndex);
        }
    }
}

bool TesselFileHelper::Flush() {
    for (const auto& package : WritablePackages()) package->Package().Sync();
    const bool allValid = CheckAddedFiles();
    // An index that names a file which its package has given up is rejected whole, so removals are saved after it.
    const bool saved = Index().Save();
    if (saved) {
        for (const auto& package : WritablePackages()) package->Save();
    }
    Dispose();
    return allValid && saved;
}

void TesselFileHelper::Dispose() {
    for (const auto& package : WritablePackages()) package->SetWritable(false);
}

bool TesselFileHelper::ValidateFile(const std::string& fileName, std::string_view md5Value) const {
    if (WhiteList.contains(fileName)) return true;
    const std::optional<iFileMap::Location> location = Index().GetFileSystem(fileName);
    if (location && Index().IsReadOnly(location->store)) return true;

    const int blockIndex = location ? location->blockIndex : -1;
    if (const StreamPtr stream = Index().GetFileStream(fileName)) {
        const std::string md5 = GetFileMD5(*stream);
        if (md5 == md5Value) return true;
        Debug::LogError(
            Format("ValidateFile failed!!!, fileName:{0}, md5:{1}, blockIndex:{2}", fileName, md5, blockIndex));
    }
    Debug::LogError(Format("fileName:{0}, blockIndex:{1}", fileName, blockIndex));
    return false;
}

void TesselFileHelper::ValidateFileAll() const {
    for (const auto& entry : Index().GetAllFile()) ValidateFile(entry.first, entry.first);
}

Bytes TesselFileHelper::ReadFile(std::string_view fileName) {
    const std::optional<iFileMap::Location> location = Index().GetFileSystem(fileName);
    return location ? location->store->ReadFile(fileName).value_or(Bytes()) : Bytes();
}

std::string TesselFileHelper::GetFileMD5(Stream& stream) {
    stream.SetPosition(0);
    std::string md5 = Md5OfRest(stream);
    stream.Close();
    return md5;
}

VFS_File& TesselFileHelper::GetLastFile() {
    const Packages& packages = Index().persistentFiles;
    if (packages.empty()) return CreateFile();
    if (std::find(packages.begin(), packages.end(), lastSFile) == packages.end()) lastSFile = packages.front();
    lastSFile->SetWritable(true);
    return *lastSFile;
}

VFS_File& TesselFileHelper::CreateFile() {
    const IndexHeader header = Index().indexHeader;
    const int number = header.fileNo + 1;
    const std::string path = Format("{0}/{1}{2}.{3}", sIO::persistentPackageRoot(), "Update", number, sIO::sfExt);

    // Made beside its name, so that a mount never meets half a package.
    const std::string draft = path + ".partial";
    const SFileDescriptor descriptor = {.appVer = header.gameVer,
                                        .resVer = header.resVer,
                                        .maxBlockDataCount = kBlocksPerFile * filesPerPackage,
                                        .maxFileCount = filesPerPackage,
                                        .fileNumber = number};
    const std::unique_ptr<SFile> empty = SFileFactory::CreateSFile(draft, descriptor);
    empty->Save();
    empty->Sync();
    Files::Rename(draft, path);

    const auto package = std::make_shared<VFS_File>();
    package->write = true;
    package->SetBundleStream(path);
    Index().AddFileSystem(number, package);
    Index().persistentFiles.push_back(package);
    FileSystem::persistent.push_back(package);
    lastSFile = package;
    return *package;
}

int TesselFileHelper::Store(VFS_File& package, Stream& source, const std::string& fileName) {
    try {
        // Overwritten in place, a version file could be left with the new text and the old length. In a block of its
        // own, the one write of the bitmap exchanges the two.
        const std::optional<int> old = package.Package().GetDataBlockIndex(fileName);
        if (old && fileName == GamePath::resInfo) package.RemoveFile(*old);
        const int blockIndex = package.AddFile(source, fileName);
        package.Save();
        return blockIndex;
    } catch (const std::exception&) {
        package.Reopen();
        throw;
    }
}

// The version file is about to move, which would spoil an index file that says where it is. Without an entry it is
// looked for by name, so the copies that the entry was hiding go first.
void TesselFileHelper::UnindexVersionFile() {
    const iFileSystem* holder = PersistentHolderOf(GamePath::resInfo);
    if (!holder) return;
    for (const auto& package : Index().persistentFiles) {
        const std::optional<int> stale = package->Package().GetDataBlockIndex(GamePath::resInfo);
        if (!stale || package.get() == holder) continue;
        package->SetWritable(true);
        package->RemoveFile(*stale);
        package->Save();
    }
    const auto [fileNo, blockIndex] = IndexDataBlock::UnPackage(*Index().GetFile(GamePath::resInfo));
    Index().RemoveFile(GamePath::resInfo);
    if (Index().Save()) return;
    Index().SetFile(GamePath::resInfo, fileNo, blockIndex);
    throw Error("the boot index could not be saved");
}

bool TesselFileHelper::CheckAddedFiles() {
    bool allValid = true;
    for (const std::string& name : std::exchange(validateFiles, {})) {
        // A name may also have been dropped since it was added.
        if (name == GamePath::filesFileName || name == GamePath::resInfo || !Index().ExistFile(name)) continue;
        if (ValidateFile(name, name)) continue;
        sDebug::LogError("validate error!:" + name);
        failedFiles.insert(name);
        allValid = false;
        if (const auto location = Index().GetFileSystem(name)) location->store->RemoveFile(location->blockIndex);
        Index().RemoveFile(name);
    }
    return allValid;
}

}  // namespace Tessel

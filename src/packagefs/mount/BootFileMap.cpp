#include "packagefs/mount/BootFileMap.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/platform/Files.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/sIO.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/runtime/Lookup.h"
#include "packagefs/streams/ByteBuffer.h"

namespace Tessel {
namespace {

constexpr int kMaxEntries = 100000;
constexpr int kEntriesPerRead = 256;

struct CountPair {
    std::int32_t fileNo;
    std::int32_t count;
};

template <class Record>
void Append(Bytes& file, Record record) {
    const MutableBytes bytes = MarshalUtil::BytesOf(record);
    file.insert(file.end(), bytes.begin(), bytes.end());
}

}  // namespace

BootFileMap& BootFileMap::Instance() {
    return Immortal<BootFileMap>();
}

void BootFileMap::Reset() {
    Instance() = BootFileMap();
}

bool BootFileMap::Open(const std::string& path) {
    try {
        if (Load(path)) return true;
        *this = BootFileMap();
    } catch (const std::exception& error) {
        *this = BootFileMap();
        const std::string text = "open boot file exception!!!" + WithStack(error, ", ");
        Config::SetClean(text);
        sDebug::Error(text);
    }
    sIO::SafeRemoveFile(path);
    return false;
}

bool BootFileMap::Load(const std::string& path) {
    if (!Files::Exists(path)) return false;
    // Not a pooled stream: saving puts another file under the name.
    FileStream file(path);
    ReadAt(file, 0, flagCode.bytes);
    const Key key = flagCode.GetEncodeBytes();

    IndexHeader header;
    ReadAt(file, file.Position(), MarshalUtil::BytesOf(header));
    header = MarshalUtil::Encoded(header, key, kHeaderAddend);
    if (header.version != 0) return false;
    if (header.fileNum > kMaxEntries) {
        sDebug::LogError(Format("文件长度错误!indexHeader.fileNum:{0}", header.fileNum));
        return false;
    }
    const std::int64_t entriesBegin = file.Position() + header.sfpNum * std::int64_t{sizeof(CountPair)};
    if (header.fileNum < 0 || header.sfpNum < 0 ||
        entriesBegin + header.fileNum * TesselConst::IndexDataBlockSize > file.Length()) {
        throw Error("the index is shorter than its header says");
    }
    // A package that was made after the index was last saved must keep its number.
    header.fileNo = std::max(header.fileNo, indexHeader.fileNo);
    indexHeader = header;

    while (file.Position() < entriesBegin) {
        CountPair pair = {};
        ReadAt(file, file.Position(), MarshalUtil::BytesOf(pair));
        fileNum[pair.fileNo] = pair.count;
    }
    return LoadEntries(file, key);
}

bool BootFileMap::LoadEntries(Stream& file, const Key& key) {
    fileIndexDic.reserve(indexHeader.fileNum);
    std::vector<IndexDataBlock> entries;
    for (int left = indexHeader.fileNum; left > 0; left -= kEntriesPerRead) {
        entries.resize(std::min(left, kEntriesPerRead));
        ReadAt(file, file.Position(), MarshalUtil::BytesOf(entries.front(), entries.size()));
        for (IndexDataBlock& entry : entries) {
            Encode(MarshalUtil::BytesOf(entry), key, 0, kRecordAddend);
            std::string name = entry.GetString(key);
            const VFS_File* store = GetFileSystem(entry.sFileNo);
            if (!store || store->Package().GetDataBlockIndex(name) != entry.blockIndex) return false;
            SetFile(std::move(name), entry.sFileNo, entry.blockIndex);
        }
    }
    return true;
}

bool BootFileMap::Save(const std::string& path) {
    try {
        const Key key = flagCode.GetEncodeBytes();
        indexHeader.fileNum = GetFileNum();
        indexHeader.sfpNum = static_cast<int>(fileNum.size());

        Bytes file;
        file.reserve((fileIndexDic.size() + 1) * sizeof(IndexDataBlock) + fileNum.size() * sizeof(CountPair));
        Append(file, flagCode);
        Append(file, MarshalUtil::Encoded(indexHeader, key, kHeaderAddend));
        for (const auto& [fileNo, count] : fileNum) Append(file, CountPair{fileNo, count});
        for (const auto& [name, location] : fileIndexDic) {
            const auto [fileNo, blockIndex] = IndexDataBlock::UnPackage(location);
            IndexDataBlock entry = {.sFileNo = fileNo, .blockIndex = blockIndex};
            entry.SetString(name, key);
            Append(file, MarshalUtil::Encoded(entry, key, kRecordAddend));
        }
        Files::CreateFolderOf(path);
        Files::Replace(path, file);
        return true;
    } catch (const std::exception& error) {
        Log::Info(WithStack(error, "trace:"));
        return false;
    }
}

bool BootFileMap::Save() {
    return Save(sIO::sBootFilePersistent());
}

void BootFileMap::AddFileSystem(int fileNo, std::shared_ptr<VFS_File> store) {
    indexHeader.fileNo = std::max(indexHeader.fileNo, store->FileNo());
    fileDic[fileNo] = std::move(store);
}

VFS_File* BootFileMap::GetFileSystem(int fileNo) const {
    const auto* store = Lookup(fileDic, fileNo);
    return store ? store->get() : nullptr;
}

std::optional<iFileMap::Location> BootFileMap::GetFileSystem(std::string_view fileName) const {
    const std::optional<std::uint64_t> location = GetFile(fileName);
    if (!location) return std::nullopt;
    const auto [fileNo, blockIndex] = IndexDataBlock::UnPackage(*location);
    VFS_File* store = GetFileSystem(fileNo);
    return store ? std::optional(Location{store, blockIndex}) : std::nullopt;
}

int BootFileMap::GetFileNum(int fileNo) const {
    const int* count = Lookup(fileNum, fileNo);
    return count ? *count : 0;
}

std::optional<std::uint64_t> BootFileMap::GetFile(std::string_view file) const {
    const std::uint64_t* location = Lookup(fileIndexDic, file);
    return location ? std::optional(*location) : std::nullopt;
}

bool BootFileMap::IsReadOnly(const iFileSystem* store) const {
    return std::any_of(readOnlyFiles.begin(), readOnlyFiles.end(), [&](const auto& own) { return own.get() == store; });
}

void BootFileMap::SetFile(std::string fileName, int sFileNo, int blockIndex) {
    fileIndexDic.insert_or_assign(std::move(fileName), IndexDataBlock::Package(sFileNo, blockIndex));
}

void BootFileMap::RemoveFileWhitWhite(const NameSet& whiteFile) {
    std::erase_if(fileIndexDic, [&](const auto& entry) {
        const auto [fileNo, blockIndex] = IndexDataBlock::UnPackage(entry.second);
        VFS_File* store = GetFileSystem(fileNo);
        if (whiteFile.contains(entry.first) || !store || IsReadOnly(store)) return false;
        store->SetWritable(true);
        store->RemoveFile(blockIndex);
        return true;
    });
}

}  // namespace Tessel

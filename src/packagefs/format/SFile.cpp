#include "packagefs/format/SFile.h"

#include <climits>
#include <ctime>

#include "engine/frame/Clock.h"
#include "packagefs/paths/sIO.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/runtime/RuntimeMemory.h"
#include "packagefs/streams/ByteBuffer.h"

namespace Tessel {
namespace {

constexpr std::string_view kSignature = "SFS";

std::int64_t LocalTicks() {
    constexpr std::int64_t kTicksAt1970 = 621'355'968'000'000'000;
    constexpr std::int64_t kTicksPerMillisecond = 10'000;
    const std::int64_t now = Clock::UnixMilliseconds();
    const std::time_t seconds = now / 1000;
    std::tm local = {};
    localtime_r(&seconds, &local);
    return kTicksAt1970 + (now + local.tm_gmtoff * 1000) * kTicksPerMillisecond;
}

}  // namespace

SFile::SFile(std::shared_ptr<BundleStream> stream) : stream_(std::move(stream)) {}

bool SFile::Open() {
    stream_->SetPosition(0);
    stream_->Read(flagCode_.bytes);
    if (!flagCode_.StartsWith(kSignature)) return false;

    SuperBlock stored;
    ReadAt(*stream_, PackageLayout::SuperBlockOffset, MarshalUtil::BytesOf(stored));
    superBlock_ = MarshalUtil::Encoded(stored, flagCode_.GetEncodeBytes(), kRecordAddend);
    dataKey_ = DataKey(superBlock_.createTime);
    layout_ = {superBlock_.maxBlockDataCount, superBlock_.maxFileCount};
    if (layout_.blockCount < 0 || layout_.nameCount < 0 || layout_.dataFilePos() > stream_->Length()) {
        throw Error("the package's tables do not fit it");
    }
    blocks_ = BlockTable(layout_, *stream_);
    blocks_.usedCount = superBlock_.dataBlockCount;
    ReadNames();
    isPackage_ = true;
    RuntimeGarbage::Collect(0);
    return true;
}

void SFile::SetFileDescriptor(const SFileDescriptor& descriptor) {
    layout_ = {std::max(descriptor.maxBlockDataCount, 0), std::max(descriptor.maxFileCount, 0)};
    superBlock_ = {.createTime = kCreateTime,
                   .appVer = descriptor.appVer,
                   .resVer = descriptor.resVer,
                   .maxFileCount = static_cast<int>(layout_.nameCount),
                   .maxBlockDataCount = static_cast<int>(layout_.blockCount),
                   .no = descriptor.fileNumber,
                   .endFlag = -1,
                   .canWrite = descriptor.canWrite};
    flagCode_ = FlagCode::Make(kSignature);
    dataKey_ = DataKey(kCreateTime);
    blocks_ = BlockTable(layout_);
    blockDataDic.clear();
    names_.assign(layout_.nameCount, std::nullopt);
    isPackage_ = dirtyFlag_ = dirtySuperBlock_ = true;

    // Written out, not left as a hole, so that a full disk cannot refuse a record later.
    Bytes tables(layout_.dataFilePos());
    std::fill(tables.begin() + layout_.dataBlockPos(), tables.begin() + layout_.stringBlockPos(), 0xFF);
    WriteAt(*stream_, 0, tables);
}

void SFile::SetModifyVersion(int version) {
    if (superBlock_.modifyVersion != version) dirtySuperBlock_ = true;
    superBlock_.modifyVersion = version;
}

std::vector<SFile::Entry> SFile::Entries() const {
    std::vector<Entry> entries;
    for (const int index : blocks_.Occupied()) {
        if (IsNamed(index)) entries.push_back({*names_[blocks_[index].strIndex], index});
    }
    return entries;
}

std::optional<int> SFile::GetDataBlockIndex(std::string_view name) const {
    const auto found = blockDataDic.find(name);
    return found == blockDataDic.end() ? std::nullopt : std::optional(found->second);
}

std::optional<SFile::Extent> SFile::GetFileStream(int blockIndex) const {
    if (blocks_.Status(blockIndex) == DataBlockStatus::Empty || blocks_[blockIndex].size == 0) return std::nullopt;
    return Extent{stream_->BaseOffset() + blocks_[blockIndex].Begin(), blocks_[blockIndex].size};
}

std::optional<Bytes> SFile::GetBytes(std::string_view name) {
    const std::optional<int> index = GetDataBlockIndex(name);
    if (!index) return std::nullopt;
    Bytes content(blocks_[*index].size);
    ReadAt(*stream_, blocks_[*index].Begin(), content);
    Encode(content, dataKey_);
    return content;
}

int SFile::AddFile(Stream& source, std::string_view name) {
    if (source.Length() <= 0) {
        sDebug::Error(Format("file not exist! {0} ", Demangle(typeid(source).name())));
        return kEmptySource;
    }
    if (!IsWritable()) throw Error("the package is not open for writing");
    if (name.size() > StringBlock::maxValue) throw Error(Format("a name of {0} bytes is too long", name.size()));
    if (source.Length() > INT_MAX) throw Error(Format("{0} is too large for a package", name));
    const int size = static_cast<int>(source.Length());

    const std::optional<int> old = GetDataBlockIndex(name);
    if (old && DataBlock::GetCeilCount(blocks_[*old].size) == DataBlock::GetCeilCount(size)) {
        blocks_.Resize(*old, size);
        WriteFileToDisk(source, blocks_[*old]);
        dirtySuperBlock_ = true;
        return *old;
    }

    const int index = FileCount() < layout_.nameCount ? blocks_.Allocate(size) : kFull;
    if (index < 0) return kFull;
    WriteFileToDisk(source, blocks_[index]);
    if (old) RemoveFile(*old);
    blocks_.SetName(index, TakeNameRecord());
    AdoptName(index, std::string(name));
    dirtySuperBlock_ = true;
    return index;
}

bool SFile::RemoveFile(int blockIndex) {
    if (!IsNamed(blockIndex)) return false;
    std::optional<std::string>& name = names_[blocks_[blockIndex].strIndex];
    blockDataDic.erase(*name);
    name.reset();
    blocks_.Free(blockIndex);
    dirtySuperBlock_ = true;
    return true;
}

void SFile::Save() {
    if (!isPackage_ || !IsWritable()) return;
    // Names go before the records that point at them, and the flag makes a new file a package when all else is there.
    for (const int index : dirtyNames_) {
        if (!names_[index]) continue;
        StringBlock record;
        record.SetText(*names_[index], dataKey_);
        WriteAt(*stream_, layout_.stringBlockPos(index), MarshalUtil::BytesOf(record));
    }
    dirtyNames_.clear();
    blocks_.WriteChanges(*stream_);
    WriteHeader();
    stream_->SetLength(GetEndPosition());
}

bool SFile::IsNamed(int blockIndex) const {
    return blocks_.Status(blockIndex) == DataBlockStatus::Use && blocks_[blockIndex].strIndex >= 0 &&
           blocks_[blockIndex].size > 0;
}

void SFile::ReadNames() {
    std::vector<int> live;
    int recordCount = 0;
    for (const int index : blocks_.Occupied()) {
        if (!IsNamed(index)) continue;
        live.push_back(index);
        recordCount = std::max(recordCount, blocks_[index].strIndex + 1);
    }
    names_.assign(layout_.nameCount, std::nullopt);
    if (live.empty()) return;

    std::vector<StringBlock> records(recordCount);
    ReadAt(*stream_, layout_.stringBlockPos(), MarshalUtil::BytesOf(records.front(), records.size()));
    blockDataDic.reserve(live.size());
    for (const int index : live) {
        const int nameIndex = blocks_[index].strIndex;
        std::string name = records[nameIndex].GetStringBlockText(dataKey_);
        if (const std::optional<int> earlier = GetDataBlockIndex(name)) {
            Debug::LogError("blockDataDic.ContainsKey(" + name + ")");
            if (names_[nameIndex]) Debug::LogError(Format("StringBlockDic.ContainsKey({0})", nameIndex));
            RemoveFile(*earlier);
        }
        AdoptName(index, std::move(name));
    }
}

void SFile::AdoptName(int blockIndex, std::string name) {
    blockDataDic.emplace(names_[blocks_[blockIndex].strIndex].emplace(std::move(name)), blockIndex);
}

int SFile::TakeNameRecord() {
    while (names_[nameCursor_]) nameCursor_ = (nameCursor_ + 1) % superBlock_.maxFileCount;
    dirtyNames_.insert(nameCursor_);
    return nameCursor_;
}

void SFile::WriteFileToDisk(Stream& source, const DataBlock& block) {
    for (std::int64_t done = 0; done < block.size; done += ByteBuffer::readBlockCount) {
        const MutableBytes chunk =
            ByteBuffer::GetCacheBuffer().first(std::min(block.size - done, ByteBuffer::readBlockCount));
        ReadAt(source, done, chunk);
        Encode(chunk, dataKey_, done);
        WriteAt(*stream_, block.Begin() + done, chunk);
    }
}

void SFile::WriteHeader() {
    if (dirtySuperBlock_) {
        superBlock_.mountTime = LocalTicks();
        superBlock_.dataBlockCount = blocks_.usedCount;
        superBlock_.fileCount = FileCount();
        SuperBlock stored = MarshalUtil::Encoded(superBlock_, flagCode_.GetEncodeBytes(), kRecordAddend);
        WriteAt(*stream_, PackageLayout::SuperBlockOffset, MarshalUtil::BytesOf(stored));
    }
    if (dirtyFlag_) WriteAt(*stream_, 0, flagCode_.bytes);
    dirtySuperBlock_ = dirtyFlag_ = false;
}

std::int64_t SFile::GetEndPosition() const {
    return blocks_.usedCount == 0 && blockDataDic.empty() ? layout_.dataFilePos() : blocks_.End();
}

std::unique_ptr<SFile> SFileFactory::CreateSFile(const std::string& path, const SFileDescriptor& descriptor) {
    sIO::SafeCreateParentDir(path);
    auto package = std::make_unique<SFile>(BundleStream::Create(path));
    package->SetFileDescriptor(descriptor);
    return package;
}

}  // namespace Tessel

#pragma once

#include <bit>

#include "packagefs/format/Scrambling.h"

// The records of packages and of the boot index, laid out as they are stored. docs/formats.md has the files.
namespace Tessel {

static_assert(std::endian::native == std::endian::little);

using VersionWords = std::array<std::uint64_t, 5>;

#pragma pack(push, 4)

struct SuperBlock {
    std::int64_t lastMdfTime = 0;
    /// The seed of the data key.
    std::int64_t createTime = 0;
    VersionWords appVer = {};
    VersionWords resVer = {};
    std::int32_t maxFileCount = 0;
    /// When this record was last written: local time, in 100 ns since the year 1.
    std::int64_t mountTime = 0;
    std::int32_t maxBlockDataCount = 0;
    std::int32_t modeFlag = 0;
    /// Unique among the mounted packages.
    std::int32_t no = 0;
    std::int32_t dataBlockLength = 0;
    std::int64_t endFlag = 0;
    std::int32_t dataBlockCount = 0;
    std::int32_t canWrite = 1;
    std::int32_t modifyVersion = 0;
    std::int32_t fileCount = 0;
};

/// Where one file lies, or a stretch of released space.
struct DataBlock {
    /// The unit in which space is given out.
    static constexpr std::int64_t DataBlockSize = 4096;

    static std::int64_t GetCeilCount(std::int64_t length) { return (length + DataBlockSize - 1) / DataBlockSize; }
    static std::int64_t GetCeilBoundSize(std::int64_t length) { return GetCeilOffset(GetCeilCount(length)); }
    static std::int64_t GetCeilOffset(std::int64_t pos) { return pos * DataBlockSize; }

    std::int64_t Begin() const { return GetCeilOffset(Pos); }
    /// With the padding of its last unit.
    std::int64_t End() const { return Begin() + GetCeilBoundSize(size); }

    /// In units, from the start of the package.
    std::int32_t Pos = -1;
    std::int32_t size = -1;
    /// Its name record.
    std::int32_t strIndex = -1;
};

/// One file's name.
struct StringBlock {
    static constexpr std::size_t maxValue = 255;

    /// `name` must fit.
    void SetText(std::string_view name, const Key& key);
    std::string GetStringBlockText(const Key& key) const;

    std::uint8_t Length = 0;
    std::array<std::uint8_t, maxValue> strBytes = {};
};

struct IndexHeader {
    std::int32_t fileMaxSize = 0;
    /// The highest package number so far.
    std::int32_t fileNo = 0;
    /// Entries.
    std::int32_t fileNum = 0;
    VersionWords gameVer = {};
    VersionWords resVer = {};
    /// Count pairs.
    std::int32_t sfpNum = 0;
    std::int32_t version = 0;
};

/// One entry of the boot index.
struct IndexDataBlock {
    static std::uint64_t Package(int fileNo, int blockIndex);
    /// The package number and the block index.
    static std::pair<int, int> UnPackage(std::uint64_t location);

    /// These raise an `Error` for a name longer than its field.
    void SetString(std::string_view name, const Key& key);
    std::string GetString(const Key& key) const;

    std::array<std::uint8_t, 256> fileNameByte = {};
    std::uint16_t fileNameLength = 0;
    std::uint16_t padding = 0;
    std::int32_t sFileNo = 0;
    std::int32_t blockIndex = 0;
};

#pragma pack(pop)

struct TesselConst {
    static constexpr std::int64_t SuperBlockSize = sizeof(SuperBlock);
    static constexpr std::int64_t DataBlockSize = sizeof(DataBlock);
    static constexpr std::int64_t StringBlockSize = sizeof(StringBlock);
    static constexpr std::int64_t IndexHeaderSize = sizeof(IndexHeader);
    static constexpr std::int64_t IndexDataBlockSize = sizeof(IndexDataBlock);

    static_assert(SuperBlockSize == 148 && DataBlockSize == 12 && StringBlockSize == 256);
    static_assert(IndexHeaderSize == 100 && IndexDataBlockSize == 268);
};

/// The 16 bytes that a file begins with: a signature of three, and random ones from which its flag key comes.
struct FlagCode {
    static constexpr std::int64_t flagBytesCount = 16;

    static FlagCode Make(std::string_view signature);
    bool StartsWith(std::string_view signature) const { return AsText(bytes).starts_with(signature); }
    Key GetEncodeBytes() const { return FlagKey(bytes); }

    std::array<std::uint8_t, flagBytesCount> bytes = {};
};

/// Between records and their bytes.
struct MarshalUtil {
    /// Records in place, to be read into or written out.
    template <class Record>
    requires std::has_unique_object_representations_v<Record>
    static MutableBytes BytesOf(Record& first, std::size_t count = 1) {
        return {reinterpret_cast<std::uint8_t*>(&first), count * sizeof(Record)};
    }

    template <class Record>
    static Record Encoded(Record record, const Key& key, int addend) {
        Encode(BytesOf(record), key, 0, addend);
        return record;
    }
};

}  // namespace Tessel

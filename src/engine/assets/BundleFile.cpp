/*
 * Writes bundles to memory and reads them back from a stream. The writer lays out rows, names and
 * contents in one pass over its sorted files. The reader checks the header, the table's checksum
 * and then each row before it lists the assets, so that later lookups and reads can use the rows
 * without checking bounds again. Contents are read on demand and their checksums compared
 * separately, which lets that work leave the stream's thread.
 */
#include "engine/assets/BundleFile.h"

#include <algorithm>
#include <limits>

#include <zlib.h>

#include "engine/base/Format.h"

namespace Vessa {
namespace {

constexpr std::uint32_t kMagic = 0x4E554256;  // "VBUN"
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 20;
// Five numbers of four bytes each, as addRow writes them and ReadRows takes them.
constexpr std::size_t kRowSize = 20;

std::uint32_t Checksum(ByteSpan bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

void AppendNumbers(Bytes& bytes, std::initializer_list<std::size_t> numbers) {
    for (const std::size_t number : numbers) {
        if (number > std::numeric_limits<std::uint32_t>::max()) throw Error("An asset is too large for a bundle");
        // Lowest byte first: 300 is stored as 2C 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(number >> shift));
    }
}

void Append(Bytes& bytes, ByteSpan more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// Advances the caller's span past the number. The span must hold at least four bytes, which is not
// checked here.
std::uint32_t TakeNumber(ByteSpan& bytes) {
    std::uint32_t number = 0;
    for (int i = 0; i < 4; ++i) number |= std::uint32_t{bytes[i]} << (8 * i);
    bytes = bytes.subspan(4);
    return number;
}

void Require(bool sound, const char* fault) {
    if (!sound) throw DamagedBundleError(fault);
}

}  // namespace

void BundleWriter::Add(AssetFile file) {
    // Copied, because the file that owns the path is moved into the map beside it.
    const std::string path = file.path;
    if (!files_.emplace(path, std::move(file)).second) throw Error(Format("The bundle already holds {0}", path));
}

Bytes BundleWriter::Finish() const {
    Bytes table;
    std::string names;
    std::vector<ByteSpan> contents;
    const auto addRow = [&](std::string_view name, ByteSpan content, std::size_t companionCount) {
        // The size of the names so far is this name's offset, so the row must be written before
        // the name is appended. After "a.txt" at 0, the next name starts at 5.
        AppendNumbers(table, {names.size(), name.size(), content.size(), Checksum(content), companionCount});
        names += name;
        contents.push_back(content);
    };
    for (const auto& [path, file] : files_) {
        addRow(path, file.content, file.companions.size());
        for (const AssetFile::Companion& companion : file.companions) addRow(companion.name, companion.content, 0);
    }
    Append(table, AsBytes(names));

    Bytes bundle;
    AppendNumbers(bundle, {kMagic, kVersion, contents.size(), table.size(), Checksum(table)});
    Append(bundle, table);
    for (const ByteSpan content : contents) Append(bundle, content);
    return bundle;
}

BundleReader::BundleReader(StreamPtr stream) : stream_(std::move(stream)) {
    if (!stream_) throw Error("There is no stream to read the bundle from");
    const std::int64_t length = stream_->Length();
    const Bytes headerBytes = ReadRange(0, kHeaderSize);
    ByteSpan header = headerBytes;
    Require(TakeNumber(header) == kMagic, "It is not a bundle");
    Require(TakeNumber(header) == kVersion, "The bundle is of an unknown version");
    const std::uint32_t rowCount = TakeNumber(header);
    const std::uint32_t tableSize = TakeNumber(header);
    // Checked before the table is read, so a false size cannot ask for more memory than the stream
    // is long. The row count is bounded too: a table of 100 bytes has room for at most 5 rows.
    Require(tableSize <= length && rowCount <= tableSize / kRowSize, "The bundle's table does not fit");

    table_ = ReadRange(kHeaderSize, tableSize);
    Require(TakeNumber(header) == Checksum(table_), "The bundle's table is damaged");
    ReadRows(rowCount, length);
    ListAssets();
}

void BundleReader::ReadRows(std::uint32_t rowCount, std::int64_t length) {
    // Cannot exceed the table's size, since the constructor has bounded the row count; the
    // subtraction below relies on that.
    const std::size_t namesStart = rowCount * kRowSize;
    ByteSpan rest = table_;
    auto offset = static_cast<std::int64_t>(kHeaderSize + table_.size());
    rows_.reserve(rowCount);
    for (std::uint32_t i = 0; i < rowCount; ++i) {
        // The braces matter: they evaluate the calls from left to right, which matches the stored
        // order of the fields.
        Row row{offset, TakeNumber(rest), TakeNumber(rest), TakeNumber(rest), TakeNumber(rest), TakeNumber(rest)};
        // Added in 64 bits, as two large 32-bit numbers could wrap round and pass.
        Require(std::uint64_t{row.nameOffset} + row.nameSize <= table_.size() - namesStart,
                "A name lies outside the bundle's table");
        // The rows left include this one: with 5 rows, row 3 can have one companion at most.
        // ListAssets can therefore step over companions without passing the end.
        Require(row.companionCount < rowCount - i, "An asset's companions lie outside the bundle's table");
        row.nameOffset += static_cast<std::uint32_t>(namesStart);
        offset += row.size;
        rows_.push_back(row);
    }
    // Contents follow each other without gaps, so their sizes must add up to exactly the stream's
    // length. This also bounds the size of each later read.
    Require(offset == length, "The bundle is not as long as its table says");
}

void BundleReader::ListAssets() {
    assets_.reserve(rows_.size());
    for (std::uint32_t i = 0; i < rows_.size(); i += 1 + rows_[i].companionCount) {
        // Find searches by halves and needs this order. The strict comparison also rules out two
        // assets of the same path.
        Require(assets_.empty() || NameOf(rows_[assets_.back()]) < NameOf(rows_[i]), "The bundle's table is unsorted");
        assets_.push_back(i);
    }
}

std::optional<std::size_t> BundleReader::Find(std::string_view path) const {
    const auto pathOfRow = [this](std::uint32_t row) { return NameOf(rows_[row]); };
    const auto found = std::ranges::lower_bound(assets_, path, {}, pathOfRow);
    if (found == assets_.end() || pathOfRow(*found) != path) return std::nullopt;
    // An index among the assets, not the rows: companions are not counted.
    return found - assets_.begin();
}

BundleReader::Unchecked BundleReader::Read(std::size_t asset) const {
    const Row& row = rows_[assets_[asset]];
    Unchecked read{{std::string(NameOf(row)), ReadRange(row.offset, row.size)}, {}, row.checksum};
    for (const Row& companion : std::span(rows_).subspan(assets_[asset] + 1, row.companionCount)) {
        read.file.companions.push_back({std::string(NameOf(companion)), ReadRange(companion.offset, companion.size)});
        read.companionChecksums.push_back(companion.checksum);
    }
    return read;
}

Bytes BundleReader::ReadRange(std::int64_t offset, std::size_t size) const {
    Bytes bytes(size);
    // Every read sets the position first, so reads may come in any order, but two at once would
    // disturb each other.
    stream_->SetPosition(offset);
    Require(stream_->Read(bytes) == size, "The bundle ends too early");
    return bytes;
}

AssetFile BundleReader::Unchecked::Check() && {
    Require(Checksum(file.content) == checksum, "The asset's content is damaged");
    for (std::size_t i = 0; i < file.companions.size(); ++i) {
        Require(Checksum(file.companions[i].content) == companionChecksums[i], "The asset's companion is damaged");
    }
    return std::move(file);
}

}  // namespace Vessa

#pragma once

#include <map>
#include <optional>

#include "engine/assets/AssetFile.h"
#include "engine/assets/Stream.h"
#include "engine/base/Error.h"

// The bundle format. Numbers are unsigned, 32 bits wide and little-endian; checksums are CRC-32.
//
//   header   "VBUN", version, number of rows, size of the table, checksum of the table
//   table    a row for each file: offset of its name among the names, size of the name, size of the content, checksum
//            of the content, number of companions; then the names. Assets are sorted by path, and each is followed by
//            its companions.
//   content  of each row in turn, up to the end of the bundle
namespace Vessa {

/// The bytes are not what a `BundleWriter` wrote.
class DamagedBundleError : public Error {
public:
    using Error::Error;
};

/// The same assets give the same bytes, in whatever order they are added.
class BundleWriter {
public:
    /// Raises an `Error` for a path that was added before.
    void Add(AssetFile file);
    void Add(std::string path, Bytes content) { Add({std::move(path), std::move(content)}); }

    Bytes Finish() const;

private:
    std::map<std::string, AssetFile> files_;
};

/// Holds a bundle's table and reads its assets on demand, on the thread that its stream belongs to.
class BundleReader {
public:
    /// An asset that was read but not yet checked, which any thread may do.
    struct Unchecked {
        AssetFile file;
        std::vector<std::uint32_t> companionChecksums;
        std::uint32_t checksum = 0;

        /// Raises a `DamagedBundleError` when the content is not what was stored.
        AssetFile Check() &&;
    };

    /// Raises a `DamagedBundleError`, or what the stream raises.
    explicit BundleReader(StreamPtr stream);

    std::size_t AssetCount() const { return assets_.size(); }
    std::string_view PathOf(std::size_t asset) const { return NameOf(rows_[assets_[asset]]); }
    std::size_t SizeOf(std::size_t asset) const { return rows_[assets_[asset]].size; }
    std::optional<std::size_t> Find(std::string_view path) const;
    Unchecked Read(std::size_t asset) const;

private:
    struct Row {
        std::int64_t offset;
        std::uint32_t nameOffset, nameSize, size, checksum, companionCount;
    };

    void ReadRows(std::uint32_t rowCount, std::int64_t length);
    void ListAssets();
    std::string_view NameOf(const Row& row) const { return AsText(table_).substr(row.nameOffset, row.nameSize); }
    Bytes ReadRange(std::int64_t offset, std::size_t size) const;

    StreamPtr stream_;
    Bytes table_;
    std::vector<Row> rows_;
    /// The rows that are no companions.
    std::vector<std::uint32_t> assets_;
};

}  // namespace Vessa

#pragma once

#include <map>
#include <set>

#include "engine/assets/Stream.h"
#include "packagefs/format/PackageLayout.h"

namespace Tessel {

enum class DataBlockStatus { Empty, Use, Free };

/// A package's data-block records with their status bitmap, and the allocator of its space.
class BlockTable {
public:
    /// Every record is empty.
    explicit BlockTable(PackageLayout layout = {});
    /// Raises an `Error` when a live record points outside the package, or one of a writable package overlaps another.
    BlockTable(PackageLayout layout, Stream& package);

    int Count() const { return static_cast<int>(records_.size()); }
    /// `Empty` for an index outside the table.
    DataBlockStatus Status(int index) const;
    /// The records that are live or free, in ascending order.
    std::vector<int> Occupied() const;
    const DataBlock& operator[](int index) const { return At(records_, index); }
    /// The end of the highest block that is live or free.
    std::int64_t End() const { return end_; }

    /// A live block of that size: a free one that fits exactly, else the front of the largest, else a new one at the
    /// end. -1 when that takes a record and none is empty.
    int Allocate(int size);
    /// Its space is given out again once the package has been reopened, so what still reads it is safe until then.
    void Free(int index);
    void Resize(int index, int size) { Change(index).size = size; }
    void SetName(int index, int nameIndex) { Change(index).strIndex = nameIndex; }

    /// Writes what changed. The bitmap goes last, and only that makes a record count.
    void WriteChanges(Stream& package);

    /// The super block's `dataBlockCount`. The rest of a split counts when it is made and again when it is taken.
    int usedCount = 0;

private:
    void CheckAndListBlocks(std::int64_t packageLength);
    void CheckNoOverlap() const;
    int TakeFreeBlock(std::int64_t roundedSize);
    int TakeEmptyRecord();
    DataBlock& Change(int index);
    void SetStatus(int index, DataBlockStatus status);

    PackageLayout layout_;
    std::vector<DataBlock> records_;
    /// The low status bit of every record, then the high one.
    Bytes bitmap_;
    /// Records by rounded size.
    std::map<std::int64_t, std::set<int>> freeBlocks_;
    std::int64_t end_;
    int emptyCursor_ = 0;
    std::set<int> dirtyRecords_;
    bool dirtyBitmap_ = true;
};

}  // namespace Tessel

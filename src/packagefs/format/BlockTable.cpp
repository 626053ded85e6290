/*
 * Holds a package's block records and status bitmap in memory and gives out its space in units of
 * 4096 bytes. Opening a package reads both tables, checks the blocks and lists the free ones by
 * rounded size. `Allocate` and `Free` then work in memory alone, and `WriteChanges` brings the
 * result to the package. Changes to records go through `Change` and changes of status through
 * `SetStatus`, because these set the marks by which `WriteChanges` knows what to write.
 */
#include "packagefs/format/BlockTable.h"

#include <algorithm>
#include <climits>

#include "packagefs/runtime/Debug.h"
#include "packagefs/streams/ByteBuffer.h"

namespace Tessel {
namespace {

[[noreturn]] void ThrowDamaged(int index) {
    throw Error(Format("data block {0} is out of place", index));
}

}  // namespace

BlockTable::BlockTable(PackageLayout layout)
    : layout_(layout),
      records_(layout.blockCount),
      bitmap_(layout.bitMapDataBlockLength()),
      end_(layout.dataFilePos()) {}

BlockTable::BlockTable(PackageLayout layout, Stream& package) : BlockTable(layout) {
    // The bitmap about to be read matches the package. This has to come before the check, which
    // may mark it as changed again.
    dirtyBitmap_ = false;
    if (records_.empty()) return;
    ReadAt(package, PackageLayout::bitMapDataBlockOffset, bitmap_);
    ReadAt(package, layout.dataBlockPos(), MarshalUtil::BytesOf(records_.front(), records_.size()));
    CheckAndListBlocks(package.Length());
    if (package.CanWrite()) CheckNoOverlap();
}

DataBlockStatus BlockTable::Status(int index) const {
    if (index < 0 || index >= Count()) return DataBlockStatus::Empty;
    const auto bit = [&](std::size_t k) { return bitmap_[k / 8] >> k % 8 & 1; };
    const int low = bit(index);
    const int high = bit(records_.size() + index);
    // The two bits of a record lie a whole table apart: with 10 records, index 3 has bits 3 and
    // 13. Only the low one set means `Use`, only the high one `Free`, and equal bits `Empty`.
    return low == high ? DataBlockStatus::Empty : low ? DataBlockStatus::Use : DataBlockStatus::Free;
}

std::vector<int> BlockTable::Occupied() const {
    std::vector<int> indexes;
    const int count = Count();
    for (int first = 0; first < count; first += 8) {
        // Most records of an update package are empty: eight at a time are passed over by their bytes.
        const std::size_t high = records_.size() + first;
        // The second half may start inside a byte, so eight of its bits can touch two bytes. With
        // 10 records, the first group has high bits 10 to 17, in bytes 1 and 2.
        const std::size_t highEnd = std::min((high + 7) / 8, bitmap_.size() - 1);
        if ((bitmap_[first / 8] | bitmap_[high / 8] | bitmap_[highEnd]) == 0) continue;
        for (int index = first; index < first + 8; ++index) {
            // The last group may run past the table, where `Status` answers `Empty`.
            if (Status(index) != DataBlockStatus::Empty) indexes.push_back(index);
        }
    }
    return indexes;
}

int BlockTable::Allocate(int size) {
    const std::int64_t want = DataBlock::GetCeilBoundSize(size);
    const std::int64_t largest = freeBlocks_.empty() ? 0 : freeBlocks_.rbegin()->first;
    int index = -1;
    if (freeBlocks_.contains(want)) {
        index = TakeFreeBlock(want);
    } else if (largest > want) {
        // The record for the rest is found before the free block is taken, so a failure here
        // leaves the free list whole.
        const int rest = TakeEmptyRecord();
        if (rest < 0) return -1;
        index = TakeFreeBlock(largest);
        // For 5000 bytes out of a free block of 20480 at unit 10, the file gets units 10 and 11,
        // and the rest begins at unit 12 with 12288 bytes.
        Change(rest) = {records_[index].Pos + static_cast<int>(DataBlock::GetCeilCount(size)),
                        static_cast<int>(largest - want)};
        SetStatus(rest, DataBlockStatus::Free);
        freeBlocks_[largest - want].insert(rest);
    } else {
        // Positions are 32-bit counts of units, so a block that would end beyond `INT_MAX` units,
        // about 8 TiB, is refused like one without a record.
        index = DataBlock::GetCeilCount(end_ + want) <= INT_MAX ? TakeEmptyRecord() : -1;
        if (index < 0) {
            sDebug::LogError(Format("{0} than 0", index));
            return -1;
        }
        // Rounds up, since the tables may end inside a unit: an end at byte 5000 puts the first
        // file at unit 2, byte 8192.
        Change(index) = {static_cast<int>(DataBlock::GetCeilCount(end_)), size};
        end_ = records_[index].End();
    }
    Resize(index, size);
    SetStatus(index, DataBlockStatus::Use);
    return index;
}

// Expects a live block, once. Its record keeps position and size, from which `CheckAndListBlocks`
// lists the space at the next opening.
void BlockTable::Free(int index) {
    SetStatus(index, DataBlockStatus::Free);
    --usedCount;
}

void BlockTable::WriteChanges(Stream& package) {
    for (const int index : dirtyRecords_) {
        WriteAt(package, layout_.dataBlockPos(index), MarshalUtil::BytesOf(records_[index]));
    }
    // Marks are dropped only after the writes, so those of a write that throws remain for the next
    // call.
    dirtyRecords_.clear();
    if (dirtyBitmap_) WriteAt(package, PackageLayout::bitMapDataBlockOffset, bitmap_);
    dirtyBitmap_ = false;
}

void BlockTable::CheckAndListBlocks(std::int64_t packageLength) {
    // A package without a live file is cut back to its tables, and its free blocks lie beyond its end.
    const bool wasCutBack = packageLength == layout_.dataFilePos();
    for (const int index : Occupied()) {
        const DataBlock& block = records_[index];
        const bool isSound = block.Begin() >= layout_.dataFilePos() && block.size >= 0 &&
                             DataBlock::GetCeilCount(block.End()) <= INT_MAX;
        // Uses the plain size, because the last file's padding need not be there: 5000 bytes at
        // unit 2 need a package of 13192 bytes, not 16384.
        const bool isInside = isSound && block.Begin() + block.size <= packageLength;
        if (Status(index) == DataBlockStatus::Use) {
            if (!isInside || block.strIndex >= layout_.nameCount) ThrowDamaged(index);
        } else if (isInside || (isSound && wasCutBack)) {
            freeBlocks_[DataBlock::GetCeilBoundSize(block.size)].insert(index);
        } else {
            // A bad free block costs only its space, so it is dropped and its record can be used
            // anew, whereas a bad live one raises an error.
            SetStatus(index, DataBlockStatus::Empty);
            continue;
        }
        end_ = std::max(end_, block.End());
    }
}

void BlockTable::CheckNoOverlap() const {
    std::vector<int> order = Occupied();
    // Empty files take no space and may share their position with another block.
    std::erase_if(order, [&](int index) { return records_[index].size == 0; });
    std::sort(order.begin(), order.end(), [&](int a, int b) { return records_[a].Pos < records_[b].Pos; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        // In order of position, comparing neighbours is enough to find an overlap. Blocks that
        // just touch pass.
        if (records_[order[i]].Begin() < records_[order[i - 1]].End()) ThrowDamaged(order[i]);
    }
}

int BlockTable::TakeFreeBlock(std::int64_t roundedSize) {
    std::set<int>& blocks = freeBlocks_[roundedSize];
    const int index = blocks.extract(blocks.begin()).value();
    // An emptied set must go, since `Allocate` takes the presence of a size, and the last size in
    // the map, to mean that a block is there.
    if (blocks.empty()) freeBlocks_.erase(roundedSize);
    ++usedCount;
    return index;
}

int BlockTable::TakeEmptyRecord() {
    for (int visits = 0; visits < Count(); ++visits) {
        // The search goes on behind the last record looked at and wraps around, so filling a table
        // does not scan its used front again each time. The record still counts as empty until the
        // caller sets its status.
        const int index = std::exchange(emptyCursor_, (emptyCursor_ + 1) % Count());
        if (Status(index) != DataBlockStatus::Empty) continue;
        ++usedCount;
        return index;
    }
    return -1;
}

DataBlock& BlockTable::Change(int index) {
    DataBlock& record = At(records_, index);
    dirtyRecords_.insert(index);
    return record;
}

void BlockTable::SetStatus(int index, DataBlockStatus status) {
    const auto setBit = [&](std::size_t k, bool on) {
        const int mask = 1 << k % 8;
        bitmap_[k / 8] = static_cast<std::uint8_t>(on ? bitmap_[k / 8] | mask : bitmap_[k / 8] & ~mask);
    };
    setBit(index, status == DataBlockStatus::Use);
    setBit(records_.size() + index, status == DataBlockStatus::Free);
    dirtyBitmap_ = true;
}

}  // namespace Tessel

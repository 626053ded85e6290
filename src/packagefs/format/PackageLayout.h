#pragma once

#include "packagefs/format/Records.h"

namespace Tessel {

/// Where a package's regions begin, given how many records it has.
struct PackageLayout {
    static constexpr std::int64_t SuperBlockOffset = FlagCode::flagBytesCount;
    static constexpr std::int64_t bitMapDataBlockOffset = SuperBlockOffset + TesselConst::SuperBlockSize;

    /// Each of its two halves is rounded up to whole bytes, although the second follows the first without a gap.
    std::int64_t bitMapDataBlockLength() const { return 2 * ((blockCount + 7) / 8); }
    std::int64_t dataBlockPos(std::int64_t index = 0) const {
        return bitMapDataBlockOffset + bitMapDataBlockLength() + index * TesselConst::DataBlockSize;
    }
    std::int64_t stringBlockPos(std::int64_t index = 0) const {
        return dataBlockPos(blockCount) + index * TesselConst::StringBlockSize;
    }
    /// The end of the tables. The first file begins at the next whole unit.
    std::int64_t dataFilePos() const { return stringBlockPos(nameCount); }

    std::int64_t blockCount = 0;
    std::int64_t nameCount = 0;
};

}  // namespace Tessel

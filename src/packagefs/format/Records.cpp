/*
 * Puts names into the fixed fields of records and reads them back, and packs a file's location
 * into one number. Only the name's own bytes are scrambled and the rest of the field is random, so
 * reading needs the length kept beside it and the same key.
 */
#include "packagefs/format/Records.h"

#include <algorithm>

#include "packagefs/runtime/Debug.h"

namespace Tessel {
namespace {

void CheckFits(std::size_t length, ByteSpan field) {
    if (length > field.size()) throw Error(Format("a name of {0} bytes does not fit its record", length));
}

void StoreName(std::string_view name, const Key& key, MutableBytes field) {
    // A name that just fills its field is logged but still stored: for a `StringBlock`, 255 bytes
    // pass and 256 raise an error.
    if (name.size() >= field.size()) sDebug::LogError(Format("len:{0}", name.size()));
    CheckFits(name.size(), field);
    std::copy(name.begin(), name.end(), field.begin());
    Encode(field.first(name.size()), key);
    FillRandomly(field.subspan(name.size()));
}

std::string LoadName(ByteSpan field, std::size_t length, const Key& key) {
    CheckFits(length, field);
    std::string name(AsText(field.first(length)));
    // Applying `Encode` again with the same key undoes it.
    Encode(MarshalUtil::BytesOf(*name.data(), length), key);
    return name;
}

}  // namespace

void StringBlock::SetText(std::string_view name, const Key& key) {
    StoreName(name, key, strBytes);
    Length = static_cast<std::uint8_t>(name.size());
}

std::string StringBlock::GetStringBlockText(const Key& key) const {
    return LoadName(strBytes, Length, key);
}

std::uint64_t IndexDataBlock::Package(int fileNo, int blockIndex) {
    // The unsigned cast keeps a negative block index from spilling into the package number.
    // Package 3 and block 7 give 0x300000007.
    return static_cast<std::uint64_t>(fileNo) << 32 | static_cast<std::uint32_t>(blockIndex);
}

std::pair<int, int> IndexDataBlock::UnPackage(std::uint64_t location) {
    return {static_cast<int>(location >> 32), static_cast<int>(location)};
}

void IndexDataBlock::SetString(std::string_view name, const Key& key) {
    StoreName(name, key, fileNameByte);
    fileNameLength = static_cast<std::uint16_t>(name.size());
}

std::string IndexDataBlock::GetString(const Key& key) const {
    return LoadName(fileNameByte, fileNameLength, key);
}

FlagCode FlagCode::Make(std::string_view signature) {
    FlagCode flag;
    FillRandomly(flag.bytes);
    // Goes over the random bytes, so it has to come second. The signature must not be longer than
    // the flag.
    std::copy(signature.begin(), signature.end(), flag.bytes.begin());
    return flag;
}

}  // namespace Tessel

#include "core/buffers/ByteArray.h"

#include "engine/reflect/Type.h"

namespace CustomDataStruct {

ByteSpan ByteArray::BytesOf(const Value& value) {
    const Ref<ByteArray> array = value.Find<ByteArray>();
    return array ? array->Data() : AsBytes(value.AsText());
}

Value ByteArray::Get(const Value& key) const {
    const int place = FromValue<int>(key);
    return place >= 1 && place <= std::ssize(bytes_) ? Value(At(bytes_, place - 1)) : Value();
}

void ByteArray::Set(const Value& key, const Value& value) {
    At(bytes_, std::int64_t{FromValue<int>(key)} - 1) = FromValue<std::uint8_t>(value);
}

std::vector<Table::Entry> ByteArray::Entries() const {
    std::vector<Entry> entries;
    for (const std::uint8_t byte : bytes_) entries.push_back({entries.size() + 1, byte});
    return entries;
}

void ByteArray::Describe(Type<ByteArray>& type) {
    type.Property("Length", &ByteArray::Length).Method("ToBytes", [](ByteArray& array) {
        return ByteSpan(array.Data());
    });
}

void ThrowOutsideBuffer(std::int64_t start, std::int64_t length, std::size_t size) {
    throw Error(Format("{0} bytes at {1} lie outside a buffer of {2}", length, start, size));
}

}  // namespace CustomDataStruct

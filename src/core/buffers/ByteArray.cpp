#include "core/buffers/ByteArray.h"

#include "engine/reflect/Type.h"

namespace CustomDataStruct {

ByteSpan ByteArray::BytesOf(const Value& value) {
    const Ref<ByteArray> array = value.Find<ByteArray>();
    return array ? array->Data() : AsBytes(value.AsText());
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

#pragma once

#include <bit>
#include <cstring>

#include "engine/base/Bytes.h"

namespace Vessa {

static_assert(std::endian::native == std::endian::little);

template <class Number>
void AppendLittleEndian(Bytes& bytes, Number value) {
    bytes.resize(bytes.size() + sizeof value);
    std::memcpy(bytes.data() + bytes.size() - sizeof value, &value, sizeof value);
}

/// From the start of `bytes`, which must be long enough.
template <class Number>
Number ReadLittleEndian(ByteSpan bytes) {
    Number value;
    std::memcpy(&value, bytes.first<sizeof value>().data(), sizeof value);
    return value;
}

}  // namespace Vessa

#pragma once

#include "engine/Vocabulary.h"

namespace CustomDataStruct {

/// Bytes of a fixed length that a script holds by identity and changes in place, as a list of numbers.
class ByteArray : public Table {
public:
    /// A script's word for a size is trusted only so far.
    static constexpr int kMaxLength = 1 << 28;

    explicit ByteArray(std::size_t length) : bytes_(length) {}

    std::span<std::uint8_t> Data() { return bytes_; }

    std::size_t Length() const override { return bytes_.size(); }
    Value Get(const Value& key) const override;
    void Set(const Value& key, const Value& value) override;
    std::vector<Entry> Entries() const override;

    /// The bytes of a script's argument, which is a text or a `ByteArray`. They last as long as `value`.
    static ByteSpan BytesOf(const Value& value);

    static void Describe(Type<ByteArray>& type);

private:
    Bytes bytes_;
};

[[noreturn]] void ThrowOutsideBuffer(std::int64_t start, std::int64_t length, std::size_t size);

/// Raises an `Error` for a range that is not inside `items`.
template <class T>
std::span<T> Slice(std::span<T> items, std::int64_t start, std::int64_t length) {
    if (start < 0 || length < 0 || length > std::ssize(items) - start) ThrowOutsideBuffer(start, length, items.size());
    return items.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

}  // namespace CustomDataStruct

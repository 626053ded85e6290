#pragma once

#include "core/buffers/ByteArray.h"

namespace CustomDataStruct {

/// A position in a `ByteArray`. A read or write beyond its end raises an `Error` and changes nothing.
class MemoryStream : public Shared {
public:
    explicit MemoryStream(Ref<ByteArray> array) : array_(std::move(array)) {}

    std::int64_t Length() const;
    std::int64_t Position() const { return position_; }
    /// It may lie beyond the end, but not before the start.
    void SetPosition(std::int64_t position);
    std::int64_t Remaining() const;

    ByteSpan Read(std::int64_t count) { return Advance(count); }
    void Write(ByteSpan bytes);
    /// Every later use raises an `Error`.
    void Close() { array_ = nullptr; }

    static void Describe(Type<MemoryStream>& type);

private:
    std::span<std::uint8_t> Data() const;
    std::span<std::uint8_t> Advance(std::int64_t count);

    Ref<ByteArray> array_;
    std::int64_t position_ = 0;
};

/// Numbers are little-endian. A text is its length in bytes, seven bits at a time, and then its UTF-8.
class BinaryWriter : public Shared {
public:
    explicit BinaryWriter(Ref<MemoryStream> stream) : BaseStream(std::move(stream)) {}

    const Ref<MemoryStream> BaseStream;

    template <class Number>
    void WriteNumber(Number value) {
        BaseStream->Write({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
    }
    void WriteString(std::string_view text);
    /// A 96-bit integer, then a word with the power of ten that divides it and the sign.
    void WriteDecimal(const Value& number);

    static void Describe(Type<BinaryWriter>& type);
};

/// Reads what a `BinaryWriter` wrote.
class BinaryReader : public Shared {
public:
    explicit BinaryReader(Ref<MemoryStream> stream) : BaseStream(std::move(stream)) {}

    const Ref<MemoryStream> BaseStream;

    template <class Number>
    Number ReadNumber() {
        Number value;
        std::copy_n(BaseStream->Read(sizeof value).data(), sizeof value, reinterpret_cast<std::uint8_t*>(&value));
        return value;
    }
    std::string ReadString();
    double ReadDecimal();
    /// The code of one UTF-8 character.
    int ReadChar();
    /// Fewer at the end of the stream.
    ByteSpan ReadBytes(int count);

    static void Describe(Type<BinaryReader>& type);
};

}  // namespace CustomDataStruct

/// Writes of each number type under a name of its own, since a script cannot pick an overload by it.
class BinaryWriterExtentions {
public:
    static void Describe(Type<BinaryWriterExtentions>& type);
};

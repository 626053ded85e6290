#pragma once

#include "engine/Vocabulary.h"

/// Writes, or reads, the body of a message. Peers depend on its byte orders: integers are little-endian, floating-point
/// numbers big-endian, and texts and byte strings are written backwards but read forwards.
///
/// A write to a reader, a read from a writer, a read of a number past the end and any use after `Close` raise an
/// `Error`.
class ByteBuffer : public Shared {
public:
    /// A reader of `data`, or a writer without any.
    explicit ByteBuffer(std::optional<Bytes> data = std::nullopt);

    void WriteByte(std::uint8_t value);
    void WriteInt(std::int32_t value);
    void WriteShort(std::uint16_t value);
    void WriteLong(std::int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    // Neither writes a length.
    void WriteString(std::string_view text) { WriteBytes(AsBytes(text)); }
    void WriteBytes(ByteSpan bytes);

    std::uint8_t ReadByte();
    std::int32_t ReadInt();
    std::uint16_t ReadShort();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    /// The rest. Malformed UTF-8 becomes U+FFFD.
    std::string ReadString();
    /// At most `len` bytes.
    std::string ReadFixedString(int len);
    /// The rest.
    Bytes ReadBytes();

    /// Everything written.
    const Bytes& ToBytes() const;
    void Flush() const { Expect(Mode::Writer); }
    void Close();

    static void Describe(Type<ByteBuffer>& type);

private:
    enum class Mode { Writer, Reader, Closed };

    void Expect(Mode mode) const;
    template <class Number>
    void Write(Number value);
    template <class Number>
    Number Read();
    ByteSpan TakeUpTo(std::size_t count);

    Mode mode_;
    Bytes bytes_;
    std::size_t position_ = 0;
};

/*
 * Builds or takes apart a message body in one byte vector. The mode fixed at construction decides
 * which half of the methods works, and `Expect` guards them. Numbers pass through the `Write` and
 * `Read` templates, while texts and byte strings go through `WriteBytes` and `TakeUpTo`, which
 * alone advances the read position.
 */
#include "bridge/sockets/ByteBuffer.h"

#include <algorithm>

#include "core/buffers/ByteArray.h"
#include "engine/base/LittleEndian.h"
#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

namespace {

using CustomDataStruct::ByteArray;

/// A script's array is left reversed; its texts cannot change.
void WriteFromScript(ByteBuffer& buffer, const Value& bytes) {
    // The bytes must be copied before the array is turned round: {1, 2, 3} enters the buffer as 3,
    // 2, 1, and the array then holds 3, 2, 1 too. If the buffer refuses the write, the array stays
    // as it was.
    buffer.WriteBytes(ByteArray::BytesOf(bytes));
    if (const Ref<ByteArray> array = bytes.Find<ByteArray>()) std::ranges::reverse(array->Data());
}

// The round trip through UTF-32 replaces malformed sequences, including a character that a fixed
// length cuts in two.
std::string DecodeUtf8(ByteSpan bytes) {
    return ToUtf8(ToUtf32(AsText(bytes)));
}

}  // namespace

// Data that is present but empty still makes a reader.
ByteBuffer::ByteBuffer(std::optional<Bytes> data)
    : mode_(data ? Mode::Reader : Mode::Writer), bytes_(std::move(data).value_or(Bytes())) {}

void ByteBuffer::Expect(Mode mode) const {
    if (mode_ == Mode::Closed) throw Error("The buffer is closed");
    if (mode_ != mode) throw Error(mode_ == Mode::Reader ? "The buffer is for reading" : "The buffer is for writing");
}

template <class Number>
void ByteBuffer::Write(Number value) {
    Expect(Mode::Writer);
    AppendLittleEndian(bytes_, value);
    // Only the bytes just appended are turned: 1.0f goes in as 00 00 80 3F and ends as 3F 80 00
    // 00, while the integer 1 stays 01 00 00 00.
    if constexpr (std::floating_point<Number>) std::reverse(bytes_.end() - sizeof value, bytes_.end());
}

template <class Number>
Number ByteBuffer::Read() {
    const ByteSpan taken = TakeUpTo(sizeof(Number));
    // The position has already moved: with three bytes left, `ReadInt` raises the error and leaves
    // nothing to read.
    if (taken.size() < sizeof(Number)) throw Error("Unable to read beyond the end of the buffer");
    std::array<std::uint8_t, sizeof(Number)> bytes;
    std::ranges::copy(taken, bytes.begin());
    if constexpr (std::floating_point<Number>) std::ranges::reverse(bytes);
    return ReadLittleEndian<Number>(bytes);
}

// The position never passes the size, so the subtraction cannot wrap. The span points into
// `bytes_` and is valid until `Close`.
ByteSpan ByteBuffer::TakeUpTo(std::size_t count) {
    Expect(Mode::Reader);
    const ByteSpan taken = ByteSpan(bytes_).subspan(position_, std::min(count, bytes_.size() - position_));
    position_ += taken.size();
    return taken;
}

void ByteBuffer::WriteByte(std::uint8_t value) {
    Write(value);
}

void ByteBuffer::WriteInt(std::int32_t value) {
    Write(value);
}

void ByteBuffer::WriteShort(std::uint16_t value) {
    Write(value);
}

void ByteBuffer::WriteLong(std::int64_t value) {
    Write(value);
}

void ByteBuffer::WriteFloat(float value) {
    Write(value);
}

void ByteBuffer::WriteDouble(double value) {
    Write(value);
}

void ByteBuffer::WriteBytes(ByteSpan bytes) {
    Expect(Mode::Writer);
    bytes_.insert(bytes_.end(), bytes.rbegin(), bytes.rend());
}

std::uint8_t ByteBuffer::ReadByte() {
    return Read<std::uint8_t>();
}

std::int32_t ByteBuffer::ReadInt() {
    return Read<std::int32_t>();
}

std::uint16_t ByteBuffer::ReadShort() {
    return Read<std::uint16_t>();
}

std::int64_t ByteBuffer::ReadLong() {
    return Read<std::int64_t>();
}

float ByteBuffer::ReadFloat() {
    return Read<float>();
}

double ByteBuffer::ReadDouble() {
    return Read<double>();
}

std::string ByteBuffer::ReadString() {
    // The whole size is at least what remains, and `TakeUpTo` cuts it down.
    return DecodeUtf8(TakeUpTo(bytes_.size()));
}

std::string ByteBuffer::ReadFixedString(int len) {
    // Converted to `std::size_t`, a negative length would become huge and take all the rest.
    if (len < 0) throw Error("The length is negative");
    return DecodeUtf8(TakeUpTo(len));
}

Bytes ByteBuffer::ReadBytes() {
    const ByteSpan rest = TakeUpTo(bytes_.size());
    return {rest.begin(), rest.end()};
}

const Bytes& ByteBuffer::ToBytes() const {
    Expect(Mode::Writer);
    return bytes_;
}

void ByteBuffer::Close() {
    mode_ = Mode::Closed;
    // Assigning a new vector ends the life of any reference that `ToBytes` gave out.
    bytes_ = Bytes();
}

void ByteBuffer::Describe(Type<ByteBuffer>& type) {
    type.Constructor<>()
        .Constructor<std::optional<Bytes>>()
        .Constructor([](ByteArray& array) { return New<ByteBuffer>(Vessa::ToBytes(AsText(array.Data()))); })
        .Method("WriteByte", &ByteBuffer::WriteByte)
        .Method("WriteInt", &ByteBuffer::WriteInt)
        .Method("WriteShort", &ByteBuffer::WriteShort)
        .Method("WriteLong", &ByteBuffer::WriteLong)
        .Method("WriteFloat", &ByteBuffer::WriteFloat)
        .Method("WriteDouble", &ByteBuffer::WriteDouble)
        .Method("WriteString", &ByteBuffer::WriteString)
        .Method("WriteBytes", &WriteFromScript)
        .Method("ReadByte", &ByteBuffer::ReadByte)
        .Method("ReadInt", &ByteBuffer::ReadInt)
        .Method("ReadShort", &ByteBuffer::ReadShort)
        .Method("ReadLong", &ByteBuffer::ReadLong)
        .Method("ReadFloat", &ByteBuffer::ReadFloat)
        .Method("ReadDouble", &ByteBuffer::ReadDouble)
        .Method("ReadString", &ByteBuffer::ReadString)
        .Method("ReadFixedString", &ByteBuffer::ReadFixedString)
        .Method("ReadBytes", &ByteBuffer::ReadBytes)
        .Method("ToBytes", &ByteBuffer::ToBytes)
        .Method("Flush", &ByteBuffer::Flush)
        .Method("Close", &ByteBuffer::Close);
}

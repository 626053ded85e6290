#include "core/buffers/MemoryStream.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

static_assert(std::endian::native == std::endian::little);

namespace CustomDataStruct {
namespace {

constexpr std::uint8_t kMoreFollows = 0x80;

struct Decimal {
    static constexpr int kMaxScale = 28;
    /// What a double can vouch for.
    static constexpr int kDigits = 15;

    std::uint64_t low = 0;
    std::uint32_t high = 0;
    std::uint16_t unused = 0;
    std::uint8_t scale = 0;
    std::uint8_t sign = 0;
};
static_assert(sizeof(Decimal) == 16);

Decimal ToDecimal(const Value& number) {
    const long double exact = number.GetKind() == Value::Kind::Integer ? static_cast<long double>(number.AsInteger())
                                                                       : static_cast<long double>(number.AsNumber());
    const long double size = std::fabs(exact);
    if (!(size < 0x1p96L)) throw Error("the number does not fit a decimal");

    int scale = 0;
    if (size != std::floor(size)) {
        scale =
            std::clamp(Decimal::kDigits - 1 - static_cast<int>(std::floor(std::log10(size))), 0, Decimal::kMaxScale);
    }
    long double digits = std::round(size * std::pow(10.0L, scale));
    for (; scale > 0 && std::fmod(digits, 10) == 0; --scale) digits /= 10;
    return {.low = static_cast<std::uint64_t>(std::fmod(digits, 0x1p64L)),
            .high = static_cast<std::uint32_t>(digits / 0x1p64L),
            .scale = static_cast<std::uint8_t>(scale),
            .sign = static_cast<std::uint8_t>(exact < 0 ? 0x80 : 0)};
}

template <class Number>
void Write(BinaryWriter& writer, Number value) {
    writer.WriteNumber(value);
}

void WriteChar(BinaryWriter& writer, std::uint16_t code) {
    writer.BaseStream->Write(AsBytes(ToUtf8(std::u16string(1, code))));
}

void WriteBuffer(BinaryWriter& writer, const Value& buffer) {
    writer.BaseStream->Write(ByteArray::BytesOf(buffer));
}

void WriteBufferPart(BinaryWriter& writer, const Value& buffer, int index, int count) {
    writer.BaseStream->Write(Slice(ByteArray::BytesOf(buffer), index, count));
}

void WriteCharsPart(BinaryWriter& writer, std::string_view chars, int index, int count) {
    const std::u16string units = ToUtf16(chars);
    const auto part = Slice(std::span(units), index, count);
    writer.BaseStream->Write(AsBytes(ToUtf8(std::u16string_view(part.data(), part.size()))));
}

/// The typed writes serve both as the writer's methods and as functions of `BinaryWriterExtentions`.
template <class Add>
void ForEachTypedWrite(Add add) {
    add("WriteBool", &Write<bool>);
    add("WriteByte", &Write<std::uint8_t>);
    add("WriteSbyte", &Write<std::int8_t>);
    add("WriteChar", &WriteChar);
    add("WriteShort", &Write<std::int16_t>);
    add("WriteUShort", &Write<std::uint16_t>);
    add("WriteInt", &Write<std::int32_t>);
    add("WriteUInt", &Write<std::uint32_t>);
    add("WriteLong", &Write<std::int64_t>);
    add("WriteULong", &Write<std::uint64_t>);
    add("WriteFloat", &Write<float>);
    add("WriteDouble", &Write<double>);
    add(
        "WriteDecimal", +[](BinaryWriter& writer, const Value& number) { writer.WriteDecimal(number); });
    add(
        "WriteString", +[](BinaryWriter& writer, std::string_view text) { writer.WriteString(text); });
    add("WriteChars", &WriteBuffer);
    add("WriteChars", &WriteCharsPart);
    add("WriteBuffer", &WriteBuffer);
    add("WriteBuffer", &WriteBufferPart);
}

}  // namespace

std::span<std::uint8_t> MemoryStream::Data() const {
    if (!array_) throw Error("the stream is closed");
    return array_->Data();
}

std::int64_t MemoryStream::Length() const {
    return std::ssize(Data());
}

void MemoryStream::SetPosition(std::int64_t position) {
    if (position < 0) throw Error("a stream's position cannot be negative");
    position_ = position;
}

std::int64_t MemoryStream::Remaining() const {
    return std::max<std::int64_t>(Length() - position_, 0);
}

std::span<std::uint8_t> MemoryStream::Advance(std::int64_t count) {
    const auto range = Slice(Data(), position_, count);
    position_ += count;
    return range;
}

void MemoryStream::Write(ByteSpan bytes) {
    // The source may be this very array.
    if (!bytes.empty()) std::memmove(Advance(std::ssize(bytes)).data(), bytes.data(), bytes.size());
}

void MemoryStream::Describe(Type<MemoryStream>& type) {
    type.Property("Length", &MemoryStream::Length)
        .Property("Position", &MemoryStream::Position, &MemoryStream::SetPosition);
}

void BinaryWriter::WriteString(std::string_view text) {
    std::string encoded;
    std::size_t length = text.size();
    for (; length >= kMoreFollows; length >>= 7) encoded += static_cast<char>(length | kMoreFollows);
    encoded += static_cast<char>(length);
    BaseStream->Write(AsBytes(encoded.append(text)));
}

void BinaryWriter::WriteDecimal(const Value& number) {
    WriteNumber(ToDecimal(number));
}

void BinaryWriter::Describe(Type<BinaryWriter>& type) {
    type.Field("BaseStream", &BinaryWriter::BaseStream).Method("Flush", [](BinaryWriter&) {});
    ForEachTypedWrite([&](std::string_view name, auto write) { type.Method(name, write); });
}

std::string BinaryReader::ReadString() {
    std::int64_t length = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const auto part = ReadNumber<std::uint8_t>();
        length |= static_cast<std::int64_t>(part & ~kMoreFollows) << shift;
        if (part < kMoreFollows) return std::string(AsText(BaseStream->Read(length)));
    }
    throw Error("a text's length is malformed");
}

double BinaryReader::ReadDecimal() {
    const auto decimal = ReadNumber<Decimal>();
    const long double size = (decimal.high * 0x1p64L + decimal.low) / std::pow(10.0L, decimal.scale);
    return static_cast<double>(decimal.sign ? -size : size);
}

int BinaryReader::ReadChar() {
    const auto lead = ReadNumber<std::uint8_t>();
    std::string encoded(1, static_cast<char>(lead));
    encoded += AsText(BaseStream->Read(std::clamp(std::countl_one(lead) - 1, 0, 3)));
    return static_cast<int>(ToUtf32(encoded).front());
}

ByteSpan BinaryReader::ReadBytes(int count) {
    const std::int64_t available = std::min<std::int64_t>(count, BaseStream->Remaining());
    return available == 0 ? ByteSpan() : BaseStream->Read(available);
}

void BinaryReader::Describe(Type<BinaryReader>& type) {
    type.Field("BaseStream", &BinaryReader::BaseStream)
        .Method("ReadBoolean", [](BinaryReader& reader) { return reader.ReadNumber<std::uint8_t>() != 0; })
        .Method("ReadByte", &BinaryReader::ReadNumber<std::uint8_t>)
        .Method("ReadSByte", &BinaryReader::ReadNumber<std::int8_t>)
        .Method("ReadInt16", &BinaryReader::ReadNumber<std::int16_t>)
        .Method("ReadUInt16", &BinaryReader::ReadNumber<std::uint16_t>)
        .Method("ReadInt32", &BinaryReader::ReadNumber<std::int32_t>)
        .Method("ReadUInt32", &BinaryReader::ReadNumber<std::uint32_t>)
        .Method("ReadInt64", &BinaryReader::ReadNumber<std::int64_t>)
        .Method("ReadUInt64", &BinaryReader::ReadNumber<std::uint64_t>)
        .Method("ReadSingle", &BinaryReader::ReadNumber<float>)
        .Method("ReadDouble", &BinaryReader::ReadNumber<double>)
        .Method("ReadDecimal", &BinaryReader::ReadDecimal)
        .Method("ReadChar", &BinaryReader::ReadChar)
        .Method("ReadString", &BinaryReader::ReadString)
        .Method("ReadBytes", &BinaryReader::ReadBytes);
}

}  // namespace CustomDataStruct

void BinaryWriterExtentions::Describe(Type<BinaryWriterExtentions>& type) {
    CustomDataStruct::ForEachTypedWrite([&](std::string_view name, auto write) { type.Function(name, write); });
}

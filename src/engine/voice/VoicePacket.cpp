/*
 * Converts voice packets to and from datagrams with a fixed 12-byte header. `Write` appends the
 * fields in the very order that the offsets used by `Read` expect, so both must change together.
 */
#include "engine/voice/VoicePacket.h"

#include "engine/base/LittleEndian.h"

namespace Vessa {
namespace {

constexpr std::string_view kSignature = "VV\1";
constexpr std::size_t kKindAt = 3;
constexpr std::size_t kUserAt = 4;
constexpr std::size_t kSequenceAt = 8;
constexpr std::size_t kPayloadAt = 12;

}  // namespace

std::optional<VoicePacket> VoicePacket::Read(ByteSpan datagram) {
    // The size check comes first, so that every header field can be read. The kind is not checked:
    // an unknown one reaches the receiver, whose handling matches no case.
    if (datagram.size() < kPayloadAt || !AsText(datagram).starts_with(kSignature)) return std::nullopt;
    return VoicePacket{static_cast<Kind>(datagram[kKindAt]), ReadLittleEndian<std::uint32_t>(datagram.subspan(kUserAt)),
                       ReadLittleEndian<std::uint32_t>(datagram.subspan(kSequenceAt)), datagram.subspan(kPayloadAt)};
}

Bytes VoicePacket::Write() const {
    Bytes datagram = ToBytes(kSignature);
    AppendLittleEndian(datagram, kind);
    AppendLittleEndian(datagram, user);
    AppendLittleEndian(datagram, sequence);
    datagram.insert(datagram.end(), payload.begin(), payload.end());
    return datagram;
}

Bytes VoicePacket::WriteUsers(std::span<const std::uint32_t> users) {
    Bytes bytes;
    for (const std::uint32_t id : users) AppendLittleEndian(bytes, id);
    return bytes;
}

std::vector<std::uint32_t> VoicePacket::ReadUsers() const {
    std::vector<std::uint32_t> users;
    // Bytes left over at the end are ignored: a payload of 10 bytes yields two users.
    for (ByteSpan rest = payload; rest.size() >= sizeof user; rest = rest.subspan(sizeof user)) {
        users.push_back(ReadLittleEndian<std::uint32_t>(rest));
    }
    return users;
}

}  // namespace Vessa

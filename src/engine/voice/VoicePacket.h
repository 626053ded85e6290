#pragma once

#include <optional>

#include "engine/base/Bytes.h"

namespace Vessa {

/// One datagram between a voice client and the relay: "VV", a version byte, the kind, then the user and the sequence
/// number as little-endian 32-bit integers, then the payload. The relay knows a client by the address it sends from.
struct VoicePacket {
    enum class Kind : std::uint8_t {
        /// Client: "I am in this room" (the app id, a line feed, the channel). Repeated for as long as that holds.
        Join = 1,
        /// Client: it goes. Relay: `user` went.
        Leave,
        /// Relay: the receiver is `user`, and the payload lists the others in the room, 32 bits each.
        Roster,
        /// One Opus frame of `user`.
        Sound,
        /// Relay: the join is refused for the reason in the payload.
        Refusal,
    };

    /// Either side gives the other up after this long without a packet.
    static constexpr double kSilenceSeconds = 10;

    Kind kind = Kind::Join;
    std::uint32_t user = 0;
    std::uint32_t sequence = 0;
    ByteSpan payload = {};

    /// The payload points into `datagram`. Nothing for what is no packet.
    static std::optional<VoicePacket> Read(ByteSpan datagram);
    Bytes Write() const;

    static Bytes WriteUsers(std::span<const std::uint32_t> users);
    std::vector<std::uint32_t> ReadUsers() const;
};

}  // namespace Vessa

#pragma once

#include <thread>

#include "engine/net/Socket.h"
#include "engine/voice/VoicePacket.h"

namespace Vessa {

/// Passes each speaker's sound on to the others in their channel, on a thread of its own, for as long as it lives.
/// It asks nobody for a token and encrypts nothing, so it listens on the loopback interface only.
class VoiceRelay {
public:
    /// Port 0 picks a free one. Raises an `Error` when the port is taken.
    explicit VoiceRelay(int port = 0);

    /// "127.0.0.1:<port>", for the "voiceRelay" setting.
    std::string Address() const;

private:
    struct Member {
        SocketAddress address;
        std::string room;
        std::uint32_t user;
        double lastHeard;
    };

    void Run(const std::stop_token& stop);
    void Handle(const VoicePacket& packet, const SocketAddress& sender);
    void Admit(std::string room, std::uint32_t user, const SocketAddress& sender);
    void Refuse(std::string_view reason, const SocketAddress& sender);
    std::vector<std::uint32_t> UsersIn(const std::string& room) const;
    void SendRoster(const Member& member);
    void SendToOthers(const Member& speaker, const VoicePacket& packet);

    UdpSocket socket_;
    std::vector<Member> members_;
    std::uint32_t lastAssigned_ = 0x8000'0000;
    std::jthread thread_;
};

}  // namespace Vessa

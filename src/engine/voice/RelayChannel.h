#pragma once

#include <future>
#include <map>

#include "engine/base/MainThread.h"
#include "engine/net/Socket.h"
#include "engine/voice/VoiceCodec.h"
#include "engine/voice/VoiceEngine.h"
#include "engine/voice/VoicePacket.h"

namespace Vessa {

/// An event that waits to be told.
using VoiceNotice = std::function<void(VoiceEvents&)>;

/// One connection to the relay. Destroying it leaves the channel.
class RelayChannel {
public:
    /// What happens is added to `notices`.
    RelayChannel(const std::string& appId, VoiceConnection connection, std::vector<VoiceNotice>& notices);
    RelayChannel(const RelayChannel&) = delete;
    RelayChannel& operator=(const RelayChannel&) = delete;
    ~RelayChannel();

    /// With the user id that the relay chose, if it was asked to.
    const VoiceConnection& Connection() const { return connection_; }
    bool Matches(const VoiceConnection& other) const { return other == connection_ || other == requested_; }
    bool HasFailed() const { return failed_; }
    bool IsPublishing() const;

    void Apply(const VoiceOptions& options);
    /// Once a frame. At a gain of 0 nothing is decoded.
    void Update(float gain);
    void SendSound(ByteSpan frame);

private:
    void FindRelay();
    void ReceiveAll();
    void Handle(const VoicePacket& packet);
    void ReadRoster(const VoicePacket& roster);
    void DropUser(std::uint32_t user, VoiceOfflineReason reason);
    void Play(const VoicePacket& sound);
    void KeepInTouch();
    void Send(const VoicePacket& packet);
    void Fail(VoiceCode code, std::string message);
    int ElapsedMilliseconds() const;

    const VoiceConnection requested_;
    const std::string room_;
    std::vector<VoiceNotice>& notices_;
    VoiceConnection connection_;
    VoiceRole role_ = VoiceRole::Broadcaster;
    bool subscribes_ = true;
    bool publishes_ = true;
    bool recordsAndPlays_ = true;

    std::future<SocketAddress> lookup_;
    SocketAddress relay_;
    std::optional<UdpSocket> socket_;
    std::optional<InFlight> joining_{std::in_place};
    /// The others in the channel; each gets a player when first heard.
    std::map<std::uint32_t, std::unique_ptr<VoicePlayer>> users_;
    double startTime_;
    double nextCall_ = 0;
    int unansweredCalls_ = 0;
    std::uint32_t sequence_ = 0;
    float gain_ = 0;
    bool failed_ = false;
};

}  // namespace Vessa

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vessa {

/// One user's place in one channel.
struct VoiceConnection {
    std::string channel;
    /// Joining with 0 lets the service choose one.
    std::uint32_t user = 0;

    bool operator==(const VoiceConnection&) const = default;
};

/// Only a broadcaster can be heard.
enum class VoiceRole { Broadcaster, Audience };

/// What is left out stays as it is. A connection starts as a broadcaster with everything on.
struct VoiceOptions {
    std::optional<bool> subscribeAudio;
    std::optional<bool> publishMicrophone;
    /// Off, the connection uses neither the microphone nor the speaker.
    std::optional<bool> recordAndPlay;
    std::optional<VoiceRole> role;
};

/// The results of operations, and the codes of the error event.
enum class VoiceCode {
    Ok = 0,
    InvalidArgument = -1,
    AlreadyJoined = -2,
    NotJoined = -3,
    NoService = -4,
    Unreachable = -5,
    Refused = -6,
    NoMicrophone = -7,
};

enum class VoiceOfflineReason { Left, Dropped };

/// What a voice engine tells its user: on the main thread, and never from inside one of its operations.
class VoiceEvents {
public:
    virtual ~VoiceEvents() = default;

    virtual void OnError(VoiceCode /*code*/, const std::string& /*message*/) {}
    /// `elapsed` counts milliseconds since `Join`.
    virtual void OnJoined(const VoiceConnection&, int /*elapsed*/) {}
    /// The service answers again after a silence.
    virtual void OnRejoined(const VoiceConnection&) {}
    virtual void OnLeft(const VoiceConnection&) {}
    virtual void OnRoleChanged(const VoiceConnection&) {}
    virtual void OnUserJoined(const VoiceConnection&, std::uint32_t /*user*/, int /*elapsed*/) {}
    virtual void OnUserOffline(const VoiceConnection&, std::uint32_t /*user*/, VoiceOfflineReason) {}
};

/// Voice chat in live-broadcast channels, several at once. This interface is all that the module knows of the service.
/// Destroying the engine leaves its channels. Main thread only.
class VoiceEngine {
public:
    using Factory = std::function<std::unique_ptr<VoiceEngine>(const std::string& appId)>;

    static constexpr int kNormalVolume = 100;
    static constexpr int kMaxVolume = 400;

    /// Channels of different app ids never meet. Unless a factory is set, the engine talks to the relay that the
    /// "voiceRelay" setting names as "host:port".
    static std::unique_ptr<VoiceEngine> Create(const std::string& appId);
    /// Puts another service in the relay's place.
    static void SetFactory(Factory factory);

    virtual ~VoiceEngine() = default;

    /// Null for none. It must stay until it is replaced or the engine is destroyed.
    virtual void SetEvents(VoiceEvents* events) = 0;

    /// `Ok` means that the join has begun: the joined event or the error event follows.
    virtual VoiceCode Join(const VoiceConnection& connection, const std::string& token,
                           const VoiceOptions& options) = 0;
    virtual VoiceCode Leave(const VoiceConnection& connection) = 0;
    virtual VoiceCode UpdateOptions(const VoiceConnection& connection, const VoiceOptions& options) = 0;
    virtual VoiceCode MuteRemoteAudio(const VoiceConnection& connection, bool mute) = 0;

    /// Off, no connection records or plays. It starts on.
    virtual void SetAudioEnabled(bool enabled) = 0;
    /// For everything that is heard: from 0 to `kMaxVolume`.
    virtual void SetPlaybackVolume(int volume) = 0;
    virtual std::string Version() const = 0;
};

}  // namespace Vessa

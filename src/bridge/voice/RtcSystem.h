#pragma once

#include "engine/Vocabulary.h"
#include "engine/voice/VoiceEngine.h"

/// The user's voice chat: the channels they are in, and their listening, microphone and volume switches. The voice
/// engine is set up once, on first need, with the app id that the scripts give. Without an id there is no engine, and
/// an operation that needs one logs an error and does nothing.
class RtcSystem : public Component {
public:
    /// Made on first use, on an object that is kept across scene loads.
    static RtcSystem& Instance();

    /// Joins, and lists the channel for the switches and for `LeaveAllChannel`.
    void JoinUseChannel(const std::string& channelName, std::uint32_t uid);
    /// Joins without listing, and without setting up.
    void JoinChannelEx(const std::string& channelName, std::uint32_t uid);
    void LeaveUseChannel(const std::string& channelName, std::uint32_t uid);
    /// The channels stay listed.
    void LeaveAllChannel();

    // Listening.
    void EnableAudio();
    void DisableAudio();
    bool IsOpenAudio() const { return _isOpenAudio; }

    // Despite the names, which the scripts call, the first turns the microphone on and the second turns it off.
    /// Reaches later joins, and the channel that is named after the user id.
    void EnableMuteRecordingSignal();
    /// Reaches every connection.
    void DisableMuteRecordingSignal();
    bool IsOpenMic() const { return _isOpenMic; }

    void EnableLocalAudio();
    void DisableLocalAudio();

    /// 50 leaves the voices as loud as they are.
    void SetHiFiVloume(float num);
    int GetVolume();
    void SetToken(std::string token) { _token = std::move(token); }

    static void Describe(Type<RtcSystem>& type);

protected:
    void OnDestroy() override;

private:
    class UserEventHandler : public VoiceEvents {
    public:
        explicit UserEventHandler(RtcSystem& system) : system_(system) {}

        void OnError(VoiceCode code, const std::string& message) override;
        void OnJoined(const VoiceConnection& connection, int elapsed) override;
        void OnRejoined(const VoiceConnection&) override;
        void OnLeft(const VoiceConnection& connection) override;
        void OnRoleChanged(const VoiceConnection&) override;
        void OnUserJoined(const VoiceConnection&, std::uint32_t user, int elapsed) override;
        void OnUserOffline(const VoiceConnection&, std::uint32_t user, VoiceOfflineReason reason) override;

    private:
        RtcSystem& system_;
    };

    void SetUpOnce();
    /// Logs an error when there is no engine.
    bool CanRun(std::string_view operation) const;
    void Leave(const VoiceConnection& connection);
    void SetListening(bool on);
    void SetMicrophone(bool on);
    VoiceOptions Options(bool publish) const;
    void SetVolume(int volume);

    static inline Ref<RtcSystem> instance_;

    UserEventHandler events_{*this};
    std::unique_ptr<VoiceEngine> RtcEngine;
    std::string _appID;
    std::string _token;
    bool isInitSDKEngine = false;
    bool _isOpenAudio = false;
    bool _isOpenMic = false;
    std::vector<std::string> _channelList;
    /// Every connection that was joined and not left, listed or not.
    std::vector<VoiceConnection> joined_;
    std::uint32_t _uId = 0;
    int _volumeNum = 0;
};

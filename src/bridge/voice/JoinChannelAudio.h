#pragma once

#include "engine/Vocabulary.h"
#include "engine/voice/VoiceEngine.h"

/// Talks and listens in one configured channel, on a voice engine of its own, from its start until the quit.
class JoinChannelAudio : public Component, private VoiceEvents {
public:
    static void Describe(Type<JoinChannelAudio>& type);

    std::string _appID;
    std::string _channelName = "palmyr";
    std::string _token;

protected:
    void OnStart() override;
    void OnApplicationQuit() override { Leave(); }
    void OnDestroy() override { Leave(); }

private:
    void OnJoined(const VoiceConnection&, int) override;
    void OnUserJoined(const VoiceConnection&, std::uint32_t, int) override;

    void Leave();

    std::unique_ptr<VoiceEngine> RtcEngine;
};

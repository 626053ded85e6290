#include "bridge/voice/JoinChannelAudio.h"

#include "engine/reflect/Type.h"

void JoinChannelAudio::OnStart() {
    RtcEngine = VoiceEngine::Create(_appID);
    RtcEngine->SetEvents(this);
    Log::Info("Joining _channelName");
    RtcEngine->SetAudioEnabled(true);
    RtcEngine->Join({_channelName}, _token, {.subscribeAudio = true, .role = VoiceRole::Broadcaster});
}

void JoinChannelAudio::Leave() {
    if (!RtcEngine) return;
    Log::Info("Leaving _channelName");
    RtcEngine->Leave({_channelName});
    RtcEngine->SetAudioEnabled(false);
    RtcEngine.reset();
}

void JoinChannelAudio::OnJoined(const VoiceConnection&, int) {
    Log::Info("OnJoinChannelSuccess _channelName");
}

void JoinChannelAudio::OnUserJoined(const VoiceConnection&, std::uint32_t, int) {
    Log::Info("Remote user joined");
}

void JoinChannelAudio::Describe(Type<JoinChannelAudio>& type) {
    type.Field("_appID", &JoinChannelAudio::_appID, Stored)
        .Field("_channelName", &JoinChannelAudio::_channelName, Stored)
        .Field("_token", &JoinChannelAudio::_token, Stored);
}

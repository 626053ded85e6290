#include "bridge/voice/VoiceTypes.h"

#include "bridge/voice/JoinChannelAudio.h"
#include "bridge/voice/RtcSystem.h"
#include "engine/reflect/Type.h"

void RegisterVoiceTypes() {
    Register<JoinChannelAudio, RtcSystem>();
}

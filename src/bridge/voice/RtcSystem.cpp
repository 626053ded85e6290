#include "bridge/voice/RtcSystem.h"

#include <algorithm>

#include "core/callbacks/EntityTriggerManager.h"
#include "engine/math/Math.h"
#include "engine/reflect/Type.h"

namespace {

constexpr int kStartVolume = 50;
constexpr int kEngineVolumePerStep = VoiceEngine::kNormalVolume / kStartVolume;

template <class T>
void AddOnce(std::vector<T>& list, const T& item) {
    if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}

}  // namespace

RtcSystem& RtcSystem::Instance() {
    if (!instance_) {
        const Ref<SceneObject> object = SceneObject::Create("RtcSystem");
        object->KeepAcrossLoads();
        instance_ = object->AddComponent<RtcSystem>();
    }
    return *instance_;
}

void RtcSystem::SetUpOnce() {
    if (std::exchange(isInitSDKEngine, true)) return;
    if (_appID.empty()) _appID = GameLogic::EntityTriggerManager::Instance().m_LuaGetVoxaRtcApppId();
    if (_appID.empty()) return Log::Info("Voxa SetupVideoSDKEngineError appID: null");

    Log::Info("Voxa SetupVideoSDKEngine");
    RtcEngine = VoiceEngine::Create(_appID);
    RtcEngine->SetEvents(&events_);
    SetVolume(kStartVolume);
}

bool RtcSystem::CanRun(std::string_view operation) const {
    if (!RtcEngine) Log::Error(Format("Voxa {0}: there is no voice engine", operation));
    return RtcEngine != nullptr;
}

void RtcSystem::JoinUseChannel(const std::string& channelName, std::uint32_t uid) {
    SetUpOnce();
    if (!CanRun("JoinUseChannel")) return;
    _uId = uid;
    AddOnce(_channelList, channelName);
    JoinChannelEx(channelName, uid);
}

void RtcSystem::JoinChannelEx(const std::string& channelName, std::uint32_t uid) {
    if (!CanRun("JoinChannelEx")) return;
    Log::Info(Format("Voxa JoinChannelEx _isOpenAudio {0}", _isOpenAudio));
    Log::Info(Format("Voxa JoinChannelEx _isOpenMic {0}", _isOpenMic));
    VoiceOptions options = Options(_isOpenMic);
    options.role = VoiceRole::Broadcaster;
    const VoiceConnection connection{channelName, uid};
    const VoiceCode result = RtcEngine->Join(connection, "", options);
    if (result == VoiceCode::Ok) AddOnce(joined_, connection);
    Log::Info(Format("Voxa RtcEngineController JoinChannelEx returns: {0}", result));
}

void RtcSystem::LeaveUseChannel(const std::string& channelName, std::uint32_t uid) {
    if (!CanRun("LeaveUseChannel")) return;
    Log::Info(Format("Voxa Leaving _channelName ： {0}    uid :{1}", channelName, uid));
    Leave({channelName, uid});
    std::erase(_channelList, channelName);
}

void RtcSystem::LeaveAllChannel() {
    if (!isInitSDKEngine) return;
    Log::Info("Voxa LeaveAllChannel");
    for (const std::string& name : _channelList) Leave({name, _uId});
}

void RtcSystem::Leave(const VoiceConnection& connection) {
    RtcEngine->Leave(connection);
    std::erase(joined_, connection);
}

void RtcSystem::EnableAudio() {
    SetListening(true);
}

void RtcSystem::DisableAudio() {
    SetListening(false);
}

void RtcSystem::SetListening(bool on) {
    const std::string operation = on ? "EnableAudio" : "DisableAudio";
    SetUpOnce();
    if (!CanRun(operation)) return;
    Log::Info("Voxa " + operation);
    for (const std::string& name : _channelList) RtcEngine->MuteRemoteAudio({name, _uId}, !on);
    _isOpenAudio = on;
}

void RtcSystem::EnableMuteRecordingSignal() {
    SetMicrophone(true);
}

void RtcSystem::DisableMuteRecordingSignal() {
    SetMicrophone(false);
}

void RtcSystem::SetMicrophone(bool on) {
    SetUpOnce();
    if (!CanRun("MuteRecordingSignal")) return;
    RtcEngine->UpdateOptions({ToText(_uId), _uId}, Options(on));
    if (!on) {
        for (const VoiceConnection& connection : joined_)
            RtcEngine->UpdateOptions(connection, {.publishMicrophone = false});
    }
    Log::Info(on ? "Voxa MuteRecordingSignal ： false" : "Voxa MuteRecordingSignal ： true");
    _isOpenMic = on;
}

VoiceOptions RtcSystem::Options(bool publish) const {
    return {.subscribeAudio = _isOpenAudio, .publishMicrophone = publish, .recordAndPlay = true};
}

void RtcSystem::EnableLocalAudio() {
    Log::Info("Voxa EnableLocalAudio ： true");
}

void RtcSystem::DisableLocalAudio() {
    Log::Info("Voxa EnableLocalAudio ： false");
}

void RtcSystem::SetHiFiVloume(float num) {
    SetUpOnce();
    if (!CanRun("SetHiFiVloume")) return;
    const int volume = Math::ToInt(num);
    Log::Info(Format("SetVolume HiFi {0}", volume));
    RtcEngine->SetPlaybackVolume(Math::ToInt(static_cast<double>(volume) * kEngineVolumePerStep));
    SetVolume(volume);
}

void RtcSystem::SetVolume(int volume) {
    Log::Info(Format("SetVolume {0}", volume));
    _volumeNum = volume;
}

int RtcSystem::GetVolume() {
    SetUpOnce();
    return _volumeNum;
}

void RtcSystem::OnDestroy() {
    Log::Info("OnDestroy");
    if (!RtcEngine) return;
    RtcEngine->SetEvents(nullptr);
    LeaveAllChannel();
    isInitSDKEngine = false;
    RtcEngine.reset();
}

void RtcSystem::UserEventHandler::OnError(VoiceCode code, const std::string& message) {
    Log::Info(Format("Voxa OnError err: {0}, msg: {1}", code, message));
}

void RtcSystem::UserEventHandler::OnJoined(const VoiceConnection& connection, int elapsed) {
    system_.RtcEngine->MuteRemoteAudio(connection, !system_._isOpenAudio);
    const std::string version = system_.RtcEngine->Version();
    Log::Info("Voxa: OnJoinChannelSuccess ");
    Log::Info(Format("Voxa sdk version: ${0}", version));
    Log::Info(Format("Voxa OnJoinChannelSuccess channelName: {0}, uid: {1}, elapsed: {2}", connection.channel,
                     connection.user, elapsed));
}

void RtcSystem::UserEventHandler::OnRejoined(const VoiceConnection&) {
    Log::Info("Voxa OnRejoinChannelSuccess");
}

void RtcSystem::UserEventHandler::OnLeft(const VoiceConnection& connection) {
    Log::Info(Format("Voxa OnLeaveChannel channelName: {0}, uid: {1}", connection.channel, connection.user));
}

void RtcSystem::UserEventHandler::OnRoleChanged(const VoiceConnection&) {
    Log::Info("Voxa OnClientRoleChanged");
}

void RtcSystem::UserEventHandler::OnUserJoined(const VoiceConnection&, std::uint32_t user, int elapsed) {
    Log::Info(Format("Voxa OnUserJoined uid: ${0} elapsed: ${1}", user, elapsed));
}

void RtcSystem::UserEventHandler::OnUserOffline(const VoiceConnection&, std::uint32_t user, VoiceOfflineReason reason) {
    Log::Info(Format("Voxa OnUserOffLine uid: ${0}, reason: ${1}", user, reason));
}

void RtcSystem::Describe(Type<RtcSystem>& type) {
    type.Property("Instance", &Instance)
        .Method("JoinUseChannel", &RtcSystem::JoinUseChannel)
        .Method("JoinChannelEx", &RtcSystem::JoinChannelEx)
        .Method("LeaveUseChannel", &RtcSystem::LeaveUseChannel)
        .Method("LeaveAllChannel", &RtcSystem::LeaveAllChannel)
        .Method("EnableAudio", &RtcSystem::EnableAudio)
        .Method("DisableAudio", &RtcSystem::DisableAudio)
        .Method("IsOpenAudio", &RtcSystem::IsOpenAudio)
        .Method("EnableMuteRecordingSignal", &RtcSystem::EnableMuteRecordingSignal)
        .Method("DisableMuteRecordingSignal", &RtcSystem::DisableMuteRecordingSignal)
        .Method("IsOpenMic", &RtcSystem::IsOpenMic)
        .Method("EnableLocalAudio", &RtcSystem::EnableLocalAudio)
        .Method("DisableLocalAudio", &RtcSystem::DisableLocalAudio)
        .Method("SetHiFiVloume", &RtcSystem::SetHiFiVloume)
        .Method("GetVolume", &RtcSystem::GetVolume)
        .Method("SetToken", &RtcSystem::SetToken)
        .Field("_appID", &RtcSystem::_appID, Stored)
        .Field("_token", &RtcSystem::_token, Stored);
}

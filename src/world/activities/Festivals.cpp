/*
 * Switches festival decorations, fireworks sound and a poster offer as activities start and end.
 * Each component asks for the current state with IsActivityRunning or reacts to StartActivity and
 * EndActivity. The sound goes through one shared controller, which has to exist before any of
 * these calls. Waits run as sequences: one hides the fireworks again, the other delays the poster.
 */
#include "world/activities/Festivals.h"

#include "bridge/host/NativeToVessa.h"
#include "core/logging/Logger.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Type.h"
#include "world/boards/AdvertisingBoardManager.h"
#include "world/sound/SoundController.h"

namespace {

constexpr float kFireworksSeconds = 120;
constexpr int kNewYearFireworksActivity = 100014;
constexpr float kPosterDelay = 10;
constexpr int kPosterCount = 6;

// The sound is put on the loop list before the loop starts.
void StartFireworksSound() {
    SoundController::instance->AddLoopSound("fireworks.wav");
    SoundController::instance->StartLoopSound();
}

void StopFireworksSound() {
    SoundController::instance->StopLoopSound();
}

// Asks once and keeps the answer, so the log and the caller see the same state.
bool AskAndLog(int activity, std::string_view trace) {
    const bool isRunning = IsActivityRunning(activity);
    Logger::Log(Format("{0}{1}", trace, isRunning));
    return isRunning;
}

bool HasBoard(int id) {
    return static_cast<bool>(AdvertisingBoardManager::Instance().GetAdvertisingBoard(id));
}

}  // namespace

void BoomLight::OnStart() {
    FollowActivities();
    // Covers activities that already run when the scene starts.
    CheckActicvatyIsRuning();
    yshlTextrue->SetActive(HasBoard(yshlID));
    // The shorter list sets the end: six ids with four objects make four pairs. An empty object is
    // passed over without shifting the rest. Board records are read only here, not when an
    // activity changes.
    for (std::size_t i = 0; i < guochaoTexIdArr.size() && i < guocaoTextrueArr.size(); ++i) {
        if (guocaoTextrueArr[i]) guocaoTextrueArr[i]->SetActive(HasBoard(guochaoTexIdArr[i]));
    }
}

void BoomLight::CheckActicvatyIsRuning() {
    // Returns the state as well, so that the caller can use it without asking again.
    const auto show = [](const Ref<SceneObject>& decoration, int activity, std::string_view trace) {
        const bool isRunning = AskAndLog(activity, trace);
        decoration->SetActive(isRunning);
        return isRunning;
    };
    show(bskObj, bskId, "CheckActicvatyIsRuning=====bsk===");
    const bool isMidAutumn = show(zhongqiuObj, zhongqiuId, "CheckActicvatyIsRuning=====zhongqiu===");
    show(oldUserObj, oldUserId, "CheckActicvatyIsRuning=====oldUserIsRun===");
    // The default decoration and the one for `zhongqiuId` replace each other, so exactly one of
    // the two is switched on.
    defintObj->SetActive(!isMidAutumn);
}

void BoomLight::ShowFireworks() {
    if (!fireworksObj) return;
    // The earlier wait has to go first, or it would cut the new show short. With calls at 0 and 90
    // seconds, the hiding happens at 210 and not at 120.
    StopSequence(pendingHide_);
    fireworksObj->SetActive(false);  // So that its effects start over.
    fireworksObj->SetActive(true);
    StartFireworksSound();
    pendingHide_ = StartSequence(HideFireworks());
}

Sequence BoomLight::HideFireworks() {
    co_await Seconds(kFireworksSeconds);
    // Looked at again because the object may have gone during the wait. The sound is stopped
    // either way.
    if (fireworksObj) fireworksObj->SetActive(false);
    StopFireworksSound();
}

void BoomLight::Describe(Type<BoomLight>& type) {
    type.Field("defintObj", &BoomLight::defintObj, Stored)
        .Field("bskObj", &BoomLight::bskObj, Stored)
        .Field("fireworksObj", &BoomLight::fireworksObj, Stored)
        .Field("zhongqiuObj", &BoomLight::zhongqiuObj, Stored)
        .Field("oldUserObj", &BoomLight::oldUserObj, Stored)
        .Field("yshlTextrue", &BoomLight::yshlTextrue, Stored)
        .Field("yshlID", &BoomLight::yshlID, Stored)
        .Field("guochaoTexIdArr", &BoomLight::guochaoTexIdArr, Stored)
        .Field("guocaoTextrueArr", &BoomLight::guocaoTextrueArr, Stored)
        .Field("bskId", &BoomLight::bskId, Stored)
        .Field("zhongqiuId", &BoomLight::zhongqiuId, Stored)
        .Field("oldUserId", &BoomLight::oldUserId, Stored)
        .Method("CheckActicvatyIsRuning", &BoomLight::CheckActicvatyIsRuning, Message)
        .Method("ShowFireworks", &BoomLight::ShowFireworks, Message)
        .Method("ShowLight", &BoomLight::ShowLight, Message)
        .Method("HideLight", &BoomLight::HideLight, Message);
}

void ActivityEffect::OnStart() {
    FollowActivities();
    CheckActicvatyIsRuning();
}

void ActivityEffect::CheckActicvatyIsRuning() {
    ShowOrHideEffect(AskAndLog(activityEffectId, "CheckActicvatyIsRuning========"));
}

// Every start is logged, but only the component's own activity goes further. The sound starts here
// and not in the check, so an effect shown by the check is silent.
void ActivityEffect::StartActivity(int id) {
    Logger::Log(Format("StartActivity====ActivityEffect===={0}", id));
    if (id != activityEffectId) return;
    ShowOrHideEffect(true);
    StartFireworksSound();
}

void ActivityEffect::EndActivity(int id) {
    Logger::Log(Format("EndActivity====ActivityEffect===={0}", id));
    if (id != activityEffectId) return;
    // Goes through the same helper as the start, which tolerates an empty effect.
    ShowOrHideEffect(false);
    StopFireworksSound();
}

void ActivityEffect::ShowOrHideEffect(bool isShow) {
    if (effectObj) effectObj->SetActive(isShow);
}

void ActivityEffect::Describe(Type<ActivityEffect>& type) {
    type.Field("activityEffectId", &ActivityEffect::activityEffectId, Stored)
        .Field("effectObj", &ActivityEffect::effectObj, Stored)
        .Method("CheckActicvatyIsRuning", &ActivityEffect::CheckActicvatyIsRuning, Message)
        .Method("ShowOrHideEffect", &ActivityEffect::ShowOrHideEffect, Message);
}

// The folder ends in a slash because the file name is appended to it directly.
YuanDanActivity::YuanDanActivity()
    : textureUrl(Application::Setting("objectStorage") + "/webresource/Textures/YuanDanCard/") {}

void YuanDanActivity::StartActivity(int id) {
    // The two tests are independent. With the default ids, 100012 leads to the poster and 100014
    // to the sound.
    if (id == acticityId) StartSequence(DoSharePoster());
    if (id == kNewYearFireworksActivity) StartFireworksSound();
}

void YuanDanActivity::EndActivity(int id) {
    if (id == kNewYearFireworksActivity) StopFireworksSound();
}

void YuanDanActivity::CheckActicvatyIsRuning() {
    if (IsActivityRunning(kNewYearFireworksActivity)) StartFireworksSound();
}

Sequence YuanDanActivity::DoSharePoster() {
    co_await Seconds(kPosterDelay);
    // The name is used twice, in the address and on its own: "QShare_3.png" is both the end of the
    // address and the third argument.
    const std::string name = Format("QShare_{0}.png", Random::Range(0, kPosterCount));
    NativeToVessa::Instance().DoSharePoster(acticityId, textureUrl + name, name, "", "");
}

void YuanDanActivity::Describe(Type<YuanDanActivity>& type) {
    type.Field("acticityId", &YuanDanActivity::acticityId, Stored)
        .Field("textureUrl", &YuanDanActivity::textureUrl, Stored)
        .Method("CheckActicvatyIsRuning", &YuanDanActivity::CheckActicvatyIsRuning, Message);
}

/*
 * Turns the avatar's contacts with zone colliders into actions. Dispatch packs a contact into a
 * Crossing, looks up the rule for the zone's kind and runs its entering or leaving steps, up to
 * two, in order. Steps are plain functions that either act through ZoneActions or hand the event
 * to a script callback in EntityTriggerManager. A new kind needs an enum value and a row in
 * kRules, plus a step if no existing one fits.
 */
#include "world/zones/EntityTrigger.h"

#include <algorithm>

#include "bridge/session/PlayerManager.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "world/football/WorldCupManager.h"
#include "world/zones/ZoneActions.h"

namespace GameLogic {
namespace {

/// The door crossings to these styles are ticket gates.
constexpr int kTicketedStyles[] = {13, 14};
/// What the fireworks give as their gate number.
constexpr int kFireworksGate = 100;

/// The avatar is entering or leaving a zone.
struct Crossing {
    Ref<Transform> avatar;
    Ref<Transform> zone;
    Ref<TriggerInstance> instance;
    bool isEnter = false;

    int Target() const { return instance->TriggerTarget; }
    int Action() const {
        // Scripts get 1 on entering and 2 on leaving. TriggerAction, used for doors, counts from 0
        // and must not be passed instead.
        return static_cast<int>(isEnter ? TriggerBubbleBtnAction::Open : TriggerBubbleBtnAction::Close);
    }
    TriggerAction DoorAction() const { return isEnter ? TriggerAction::Open : TriggerAction::Close; }
};

EntityTriggerManager& Scripts() {
    return EntityTriggerManager::Instance();
}

// Does nothing unless CheckSpaceUnlock holds; UncheckedDoor skips that test.
void Door(const Crossing& crossing) {
    DoAction(*crossing.avatar, *crossing.zone, crossing.DoorAction(), true);
}

void UncheckedDoor(const Crossing& crossing) {
    DoAction(*crossing.avatar, *crossing.zone, crossing.DoorAction(), false);
}

// In a car the crossing only works the door. On foot, target 4 goes straight to DoCrossDoor, while
// 13 or 14 is left to the ticket script and no change of style is started here.
void CrossDoor(const Crossing& crossing) {
    if (PlayerManager::Instance().IsDriverCar) return Door(crossing);
    if (std::ranges::count(kTicketedStyles, crossing.Target()) == 0) return DoCrossDoor(crossing.Target());
    Scripts().m_LuaCheckTicket.CallOrFail(crossing.Target());
}

void DidTicket(const Crossing& crossing) {
    if (PlayerManager::Instance().IsDriverCar) return Door(crossing);
    Scripts().m_LuaCheckDidTicket.CallOrFail(crossing.Target());
}

void FireworksTicket(const Crossing&) {
    Scripts().m_LuaCheckDidTicket.CallOrFail(kFireworksGate);
}

void MusicStep(const Crossing& crossing) {
    // A zone may be marked PlaySound without being a music step; the cast then gives null and
    // nothing happens.
    const auto step = Cast<TriggerInstanceMusicStep>(crossing.instance);
    if (!step) return;
    if (crossing.isEnter) return DownMusicStep(*crossing.zone, step->SoundName, step->MusicStepType);
    UpMusicStep(*crossing.zone, step->MusicStepType);
}

void LinkTip(const Crossing& crossing) {
    ShowLinkTip(*crossing.zone);
}

void PictureTip(const Crossing& crossing) {
    ShowPictureTip(*crossing.zone);
}

void HideTip(const Crossing& crossing) {
    HideBoardTip(*crossing.zone);
}

// Several kinds share this step, so the kind is sent along: 6 for SceneTransfer, 12 for
// RaceEndPoint.
void Transfer(const Crossing& crossing) {
    Scripts().m_LuaDoSceneTransfer.CallOrFail(crossing.instance->TriggerType, crossing.instance->TransferPos);
}

void Photo(const Crossing& crossing) {
    Scripts().m_LuaTriggerScenePhoto.CallOrFail(crossing.Action(), crossing.Target(), nullptr);
}

// Only entering is conditional. The rule for leaving uses Photo directly, so the scripts are told
// to close even if MayPlay has changed meanwhile.
void Football(const Crossing& crossing) {
    if (WorldCupManager::Instacne().MayPlay()) Photo(crossing);
}

void Common(const Crossing& crossing) {
    Scripts().m_LuaCommonTriggerImps.CallOrFail(crossing.instance->TriggerType, crossing.Action(), crossing.Target());
}

void Pig(const Crossing& crossing) {
    // The object passed is the zone's, which for a pig is its first child and not the robot
    // itself.
    Scripts().m_luaTriggerNpcPigRobot.CallOrFail(crossing.isEnter, crossing.zone->Owner());
}

template <auto function>
void Presence(const Crossing& crossing) {
    (Scripts().*function).CallOrFail(crossing.isEnter);
}

// The target comes before the action here, the reverse of Photo, so the script functions are not
// interchangeable.
template <auto function>
void MiniGame(const Crossing& crossing) {
    (Scripts().*function).CallOrFail(crossing.Target(), crossing.Action());
}

constexpr auto Staff = Presence<&EntityTriggerManager::m_LuaTriggerNpcStaffInteract>;
constexpr auto YuTu = Presence<&EntityTriggerManager::m_LuaTriggerNpcYuTuInteract>;
constexpr auto Moon = Presence<&EntityTriggerManager::m_LuaTriggerMoon>;
constexpr auto BumperCar = MiniGame<&EntityTriggerManager::m_LuaTriggerBumperCar>;
constexpr auto Trampoline = MiniGame<&EntityTriggerManager::m_LuaTriggerTrampoline>;
constexpr auto EightDiagrams = MiniGame<&EntityTriggerManager::m_LuaTriggerEightDiagrams>;
constexpr auto IronTree = MiniGame<&EntityTriggerManager::m_LuaTriggerIronTreeFlower>;

struct Rule {
    using Steps = std::array<void (*)(const Crossing&), 2>;

    int kind;
    Steps entering;
    Steps leaving;
};

using Kind = TriggerTypeConst;
// Slots left out of a row are null, and Dispatch skips them. The order inside a row counts: YuTu
// runs before Photo.
constexpr Rule kRules[] = {
    {Kind::Bubble, {Staff}, {Staff}},
    {Kind::DoorAnim, {Door}, {Door}},
    {Kind::DoorCross, {CrossDoor}, {}},
    {Kind::PlaySound, {MusicStep}, {MusicStep}},
    {Kind::BumperCat, {BumperCar}, {BumperCar}},
    {Kind::SceneTransfer, {Transfer}, {}},
    {Kind::ScenePhoto, {Photo}, {Photo}},
    {Kind::Trampoline, {Trampoline}, {Trampoline}},
    {Kind::EightDiagramsArray, {EightDiagrams}, {EightDiagrams}},
    {Kind::IronTreeFlower, {IronTree}, {IronTree}},
    {Kind::ShootFootBall, {Football}, {Photo}},
    {Kind::RaceEndPoint, {Transfer}, {}},
    {Kind::MakeWishes, {Common}, {Common}},
    {Kind::NpcYuTu, {YuTu, Photo}, {YuTu, Photo}},
    {Kind::ArtTickt, {Transfer}, {}},
    {Kind::ArtReturn, {Transfer}, {}},
    {Kind::MusicSencenOpenDoor, {UncheckedDoor, Door}, {UncheckedDoor}},
    {Kind::CatPig, {Door}, {}},
    {Kind::GuangGaoPop, {Door, LinkTip}, {HideTip}},
    {Kind::CatPigInteract, {Door, Pig}, {Pig}},
    {Kind::JieQuDaKa, {Door, PictureTip}, {HideTip}},
    {Kind::MengLong, {Photo}, {Photo}},
    {Kind::DidTickt, {DidTicket}, {}},
    {Kind::Fireworks, {FireworksTicket}, {Photo}},
    {Kind::CatchRabbit, {Door}, {}},
    {Kind::ClickMoon, {Door, Moon}, {Moon}},
};
/// For a collider without a kind, or with an unknown one.
constexpr Rule kPlainRule = {0, {Door}, {}};

// A missing instance searches for kind 0. Kinds start at 1, so no row matches, and the plain rule
// opens the door on entering and does nothing on leaving.
const Rule& RuleFor(const Ref<TriggerInstance>& instance) {
    const auto found = std::ranges::find(kRules, instance ? instance->TriggerType : kPlainRule.kind, &Rule::kind);
    return found == std::end(kRules) ? kPlainRule : *found;
}

}  // namespace

void EntityTrigger::Dispatch(Collider& zone, bool isEnter) {
    if (!Owner().CompareTag("Player")) return;
    const Crossing crossing{GetTransform(), zone.GetTransform(), zone.GetComponent<TriggerInstance>(), isEnter};
    const Rule& rule = RuleFor(crossing.instance);
    for (const auto step : isEnter ? rule.entering : rule.leaving) {
        // Steps dereference both objects and can run scripts, so the references are tested again
        // before each one.
        if (step && crossing.avatar && crossing.zone) step(crossing);
    }
}

}  // namespace GameLogic

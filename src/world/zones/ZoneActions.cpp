/*
 * Carries out zone effects on the scene: door animations, floor keys, board tips and the change of
 * venue. Working a door also updates which part of the venue the session holds as current, from
 * the avatar's position along the passage. The tip functions expect the zone to be a child of the
 * board and to have a child named "tip"; where either is missing, no tip is shown.
 */
#include "world/zones/ZoneActions.h"

#include "bridge/session/PlayerManager.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "engine/animation/Animator.h"
#include "world/boards/AdvertisingBoardManager.h"
#include "world/boards/BoardDisplay.h"
#include "world/materials/MaterialManager.h"
#include "world/sound/SoundController.h"

namespace GameLogic {
namespace {

/// Every other venue runs along z.
constexpr int kStyleAlongX = 1;
/// The guides at the two ends of the passage between the venue's parts.
constexpr int kNearGuide = 3, kFarGuide = 4;
constexpr int kNearPart = 1, kFarPart = 3;

void UpdateVenuePart(const Transform& avatar, const Transform& door) {
    PlayerManager& session = PlayerManager::Instance();
    const auto along = [&](const Transform& transform) {
        return session.GetStyleNo() == kStyleAlongX ? transform.Position().x : transform.Position().z;
    };
    const auto guide = [&](int number, float fromDoor) {
        const Ref<SceneObject> object = session.Guide(number);
        return object ? along(object->GetTransform()) : along(door) + fromDoor;
    };
    // Between the guides the part stays as it was. Without guide objects and with the door at 10,
    // an avatar at 11.5 sets part 1, at 8.5 part 3, and at 10.5 changes nothing.
    if (along(avatar) > guide(kNearGuide, 1)) {
        session.SetCurrentVenue(kNearPart);
    } else if (along(avatar) < guide(kFarGuide, -1)) {
        session.SetCurrentVenue(kFarPart);
    }
}

int StepMaterial(int type, bool pressed) {
    if (type == MusicStepTypeConst::White) return pressed ? 3 : 2;
    if (type == MusicStepTypeConst::Black) return pressed ? 5 : 4;
    return 0;
}

void ColorMusicStep(const Transform& step, int type, bool pressed) {
    // The first child carries the material; a step without children keeps its look.
    if (step.ChildCount() > 0)
        MaterialManager::Instance().SetMaterial(StepMaterial(type, pressed), step.GetChild(0).Owner());
}

Ref<GuangGaoTextrue> BoardAbove(const Transform& zone) {
    return zone.Parent() ? zone.Parent()->GetComponent<GuangGaoTextrue>() : nullptr;
}

Ref<ZRAdvertisingBoardData> RecordOf(const Ref<GuangGaoTextrue>& board) {
    return board ? AdvertisingBoardManager::Instance().GetAdvertisingBoard(board->AdvertisingBoardId) : nullptr;
}

// The tag goes on the board, while the tip is the zone's own child. Without a tip the tag is not
// touched either.
void SetBoardTip(const Transform& zone, bool shown, std::string boardTag) {
    const Ref<Transform> tip = zone.Find("tip");
    if (!tip) return;
    if (const Ref<Transform> board = zone.Parent()) board->Owner().SetTag(std::move(boardTag));
    tip->Owner().SetActive(shown);
}

}  // namespace

bool CheckSpaceUnlock() {
    return PlayerManager::Instance().GetMaxVenueSize() == "l";
}

void DoAction(const Transform& avatar, Transform& door, TriggerAction action, bool isCheck) {
    // A failed check also skips the venue part update, which otherwise runs even for a door
    // without an animator.
    if (isCheck && !CheckSpaceUnlock()) return;
    if (const auto animator = door.GetComponentInParent<Animator>(true)) {
        animator->SetEnabled(true);
        animator->Play(action == TriggerAction::Open ? "door_open" : "door_close");
    }
    UpdateVenuePart(avatar, door);
}

void DoCrossDoor(int styleNo) {
    // The script runs while the session is marked pending, so the mark must be set before the call
    // and settled after it.
    PlayerManager::Instance().EnterVintType = PlayerManager::kChangePending;
    EntityTriggerManager::Instance().m_luaTriggerChangeShowRoom.CallOrFail(styleNo);
    PlayerManager::Instance().EnterVintType = PlayerManager::kSettled;
}

void DownMusicStep(const Transform& step, const std::string& soundName, int type) {
    ColorMusicStep(step, type, true);
    if (!soundName.empty()) SoundController::instance->PlaySound(soundName + ".wav");
}

void UpMusicStep(const Transform& step, int type) {
    ColorMusicStep(step, type, false);
}

void ShowLinkTip(const Transform& zone) {
    const auto record = RecordOf(BoardAbove(zone));
    if (record && record->backlinksType != 0) SetBoardTip(zone, true, "LinkToOther");
}

void ShowPictureTip(const Transform& zone) {
    const auto board = BoardAbove(zone);
    // A record implies a board, since RecordOf gives null for a null board, so the board can be
    // dereferenced here.
    if (RecordOf(board)) SetBoardTip(zone, true, board->tagName.empty() ? "ShowBigImg" : board->tagName);
}

void HideBoardTip(const Transform& zone) {
    SetBoardTip(zone, false, "Untagged");
}

}  // namespace GameLogic

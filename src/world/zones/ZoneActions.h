#pragma once

#include "world/zones/TriggerInstance.h"

// What zones do to the scene by themselves, without the scripts.
namespace GameLogic {

/// The venue's owner has unlocked all its parts.
bool CheckSpaceUnlock();

/// Plays the door's animation, and notes in which part of the venue the avatar stands. With `isCheck`, only in an
/// unlocked venue.
void DoAction(const Transform& avatar, Transform& door, TriggerAction action, bool isCheck);

/// Has the scripts load the venue of that style.
void DoCrossDoor(int styleNo);

void DownMusicStep(const Transform& step, const std::string& soundName, int type);
void UpMusicStep(const Transform& step, int type);

// These show a board zone's "tip", and give the board above it the tag that says what a tap does. A zone without a tip
// and a board without a record are left alone.
/// Only for a record with a link.
void ShowLinkTip(const Transform& zone);
void ShowPictureTip(const Transform& zone);
void HideBoardTip(const Transform& zone);

}  // namespace GameLogic

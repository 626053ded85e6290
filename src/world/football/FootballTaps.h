#pragma once

#include "engine/Vocabulary.h"

/// The football game's answers to taps on the world. Each does nothing in a scene without the object "football".
namespace FootballTaps {

/// Puts the ball on its spot and the camera behind it, if the user may still play.
void PlaceBall();
void KickStraight();
/// Chooses the target's team and, if the ball is placed, has the scripts ask the user before the kick.
void AimAt(const SceneObject& target);

}  // namespace FootballTaps

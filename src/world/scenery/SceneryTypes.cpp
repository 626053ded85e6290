/*
 * Registers the scenery components, and the two enums that their fields use, with the reflection
 * system in a single call. The enum names are given here, while each component lists its own
 * fields in its `Describe`.
 */
#include "world/scenery/SceneryTypes.h"

#include "engine/reflect/Type.h"
#include "world/scenery/MapRoadArrow.h"
#include "world/scenery/Spinners.h"
#include "world/scenery/Swings.h"
#include "world/scenery/VideoPiecesPlayer.h"

void RegisterSceneryTypes() {
    using RotateState = RotateGameObject::RotateState;
    RegisterEnum<RotateState>({{"Free", RotateState::Free}, {"Controllable", RotateState::Controllable}});
    RegisterEnum<RotateAxis>({{"X", RotateAxis::X}, {"Y", RotateAxis::Y}, {"Z", RotateAxis::Z}});
    Register<RotateGameObject, SelfRotate, SelfRotateManager, RotationObject, RotationSystem, MapRoadArrow,
             VideoPiecesPlayer>();
}

/*
 * Hands the board record, its two managers, the activity follower and the three display components
 * to the engine's reflection in one call.
 */
#include "world/boards/BoardTypes.h"

#include "engine/reflect/Type.h"
#include "world/boards/AdvertisingBoardManager.h"
#include "world/boards/BoardDisplay.h"

void RegisterBoardTypes() {
    Register<ZRAdvertisingBoardData, AdvertisingBoardManager, AdvertisingBoardEverydayManager, ActivityFollower,
             BoardDisplay, GuangGaoTextrue, MissSecenGuangGaoTextrue>();
}

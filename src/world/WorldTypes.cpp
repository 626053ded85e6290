/*
 * Gathers the registration of the bridge and of every world area listed here into one call, so
 * that a caller needs to know only this function.
 */
#include "world/WorldTypes.h"

#include "bridge/BridgeTypes.h"
#include "world/activities/ActivityTypes.h"
#include "world/animation/AnimationEventTypes.h"
#include "world/avatar/AvatarTypes.h"
#include "world/boards/BoardTypes.h"
#include "world/camera/CameraTypes.h"
#include "world/football/FootballTypes.h"
#include "world/labels/LabelTypes.h"
#include "world/lights/LightTypes.h"
#include "world/logic/LogicTypes.h"
#include "world/materials/MaterialTypes.h"
#include "world/pipeline/KdxTypes.h"
#include "world/quadtree/QuadTreeTypes.h"
#include "world/scenery/SceneryTypes.h"
#include "world/scenetools/SceneToolTypes.h"
#include "world/showroom/ShowroomTypes.h"
#include "world/sound/SoundTypes.h"
#include "world/staff/StaffTypes.h"
#include "world/walkers/WalkerTypes.h"
#include "world/zones/ZoneTypes.h"

// Each area keeps its own list of types, and this function only calls them in turn. The bridge
// comes first, and the rest follow the order of their folders. A new area needs both its include
// and its call here.
void RegisterWorldTypes() {
    RegisterBridgeTypes();
    RegisterActivityTypes();
    RegisterAnimationEventTypes();
    RegisterAvatarTypes();
    RegisterBoardTypes();
    RegisterCameraTypes();
    RegisterFootballTypes();
    RegisterLabelTypes();
    RegisterLightTypes();
    RegisterLogicTypes();
    RegisterMaterialTypes();
    RegisterKdxTypes();
    RegisterQuadTreeTypes();
    RegisterSceneryTypes();
    RegisterSceneToolTypes();
    RegisterShowroomTypes();
    RegisterSoundTypes();
    RegisterStaffTypes();
    RegisterWalkerTypes();
    RegisterZoneTypes();
}

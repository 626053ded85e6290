#include "world/WorldTypes.h"

#include "bridge/BridgeTypes.h"
#include "world/sound/SoundTypes.h"

void RegisterWorldTypes() {
    RegisterBridgeTypes();
    RegisterSoundTypes();
#include "world/avatar/AvatarTypes.h"
#include "world/camera/CameraTypes.h"
#include "world/walkers/WalkerTypes.h"
#include "world/zones/ZoneTypes.h"

    void RegisterWorldTypes() {
        RegisterBridgeTypes();
        RegisterCameraTypes();
        RegisterZoneTypes();
        RegisterAvatarTypes();
        RegisterWalkerTypes();
    }
#include "world/animation/AnimationEventTypes.h"
#include "world/quadtree/QuadTreeTypes.h"
#include "world/scenery/SceneryTypes.h"
#include "world/staff/StaffTypes.h"

    void RegisterWorldTypes() {
        RegisterBridgeTypes();
        RegisterStaffTypes();
        RegisterAnimationEventTypes();
        RegisterQuadTreeTypes();
        RegisterSceneryTypes();
    }

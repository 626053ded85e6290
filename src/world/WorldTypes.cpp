#include "world/WorldTypes.h"

#include "bridge/BridgeTypes.h"
#include "world/animation/AnimationEventTypes.h"
#include "world/avatar/AvatarTypes.h"
#include "world/camera/CameraTypes.h"
#include "world/labels/LabelTypes.h"
#include "world/lights/LightTypes.h"
#include "world/logic/LogicTypes.h"
#include "world/materials/MaterialTypes.h"
#include "world/pipeline/KdxTypes.h"
#include "world/quadtree/QuadTreeTypes.h"
#include "world/scenery/SceneryTypes.h"
#include "world/scenetools/SceneToolTypes.h"
#include "world/sound/SoundTypes.h"
#include "world/staff/StaffTypes.h"
#include "world/walkers/WalkerTypes.h"
#include "world/zones/ZoneTypes.h"

void RegisterWorldTypes() {
    RegisterBridgeTypes();
    RegisterAnimationEventTypes();
    RegisterAvatarTypes();
    RegisterCameraTypes();
    RegisterQuadTreeTypes();
    RegisterSceneryTypes();
    RegisterKdxTypes();
    RegisterMaterialTypes();
    RegisterLightTypes();
    RegisterSceneToolTypes();
    RegisterSoundTypes();
    RegisterStaffTypes();
    RegisterWalkerTypes();
    RegisterZoneTypes();
    RegisterLabelTypes();
    RegisterLogicTypes();
}

/*
 * Registers the activity components with the reflection system.
 */
#include "world/activities/ActivityTypes.h"

#include "engine/reflect/Type.h"
#include "world/activities/Festivals.h"
#include "world/activities/IronTreeFlower.h"
#include "world/activities/Lanterns.h"
#include "world/activities/SceneControls.h"
#include "world/activities/TierItems.h"

void RegisterActivityTypes() {
    // These three come from Festivals.h; the other calls cover the lanterns, tier items, scene
    // controls and the iron tree.
    Register<BoomLight, ActivityEffect, YuanDanActivity>();
    Register<ChaoliuSceneTierItem, GuoChaoSceneTierItem, KejiSceneTierItem>();
    Register<GuoChaoMoonCtrl, ParkingCtrl, ParkingItem, PendantChangeMat>();
    Register<KongMingGenerater, KongmingLamp, IronTreeFlower>();
}

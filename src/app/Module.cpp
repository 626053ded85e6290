#include "app/Module.h"

#include "app/AppTypes.h"
#include "app/Wiring.h"
#include "app/launch/GameLaunch.h"

void StartModule() {
    RegisterAppTypes();
    WireFloors();
    SceneObject::Create("GameLaunch")->AddComponent<GameLaunch>();
}

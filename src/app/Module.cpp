/*
 * Brings the module up in a fixed order: "Startup" is loaded last, from the built-in assets that
 * `RegisterAppTypes` adds.
 */
#include "app/Module.h"

#include "app/AppTypes.h"
#include "app/Wiring.h"
#include "engine/Vocabulary.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scenes.h"

void StartModule() {
    RegisterAppTypes();
    WireFloors();
    Scenes::Load(*BuiltinAssets::Load<SceneAsset>("Startup"));
}

#include "world/WorldTypes.h"

#include "bridge/BridgeTypes.h"
#include "world/sound/SoundTypes.h"

void RegisterWorldTypes() {
    RegisterBridgeTypes();
    RegisterSoundTypes();
}

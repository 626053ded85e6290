#include "world/WorldTypes.h"

#include "bridge/BridgeTypes.h"

void RegisterWorldTypes() {
    RegisterBridgeTypes();
}

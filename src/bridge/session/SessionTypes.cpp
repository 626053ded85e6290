/*
 * Registers the player, server-list and treasure types with the reflection system in a single
 * call.
 */
#include "bridge/session/SessionTypes.h"

#include "bridge/session/PlayerManager.h"
#include "bridge/session/ServerListManager.h"
#include "bridge/session/TreasureData.h"
#include "engine/reflect/Type.h"

void RegisterSessionTypes() {
    Register<PlayerData, PlayerManager, ServerListManager, TreasureData, TreasureInfoData>();
}

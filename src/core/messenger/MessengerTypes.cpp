/*
 * Passes the messenger's reflected types to Register in one call.
 */
#include "core/messenger/MessengerTypes.h"

#include "core/messenger/LumoMessenger.h"
#include "core/messenger/Messenger.h"
#include "engine/reflect/Type.h"

void RegisterMessengerTypes() {
    Register<MessageName, MessengerHelper, LumoMessenger>();
}

#include "bridge/BridgeTypes.h"

#include "bridge/host/HostTypes.h"
#include "bridge/session/SessionTypes.h"
#include "localization/LocalizationTypes.h"

void RegisterBridgeTypes() {
    RegisterLocalizationTypes();
    RegisterHostTypes();
    RegisterSessionTypes();
}

#include "bridge/BridgeTypes.h"

#include "localization/LocalizationTypes.h"

void RegisterBridgeTypes() {
    RegisterLocalizationTypes();
}

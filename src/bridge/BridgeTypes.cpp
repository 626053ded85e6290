/*
 * Gathers the registration functions of the bridge's areas and of localization behind one call, so
 * that a caller needs to know only this one; which types are registered is left to the area.
 */
#include "bridge/BridgeTypes.h"

#include "bridge/analytics/AnalyticsTypes.h"
#include "bridge/host/HostTypes.h"
#include "bridge/notch/NotchTypes.h"
#include "bridge/session/SessionTypes.h"
#include "bridge/sharing/SharingTypes.h"
#include "bridge/sockets/SocketTypes.h"
#include "bridge/tuning/TuningTypes.h"
#include "bridge/voice/VoiceTypes.h"
#include "localization/LocalizationTypes.h"

void RegisterBridgeTypes() {
    RegisterLocalizationTypes();
    RegisterSharingTypes();
    RegisterHostTypes();
    RegisterSessionTypes();
    RegisterSocketTypes();
    RegisterVoiceTypes();
    RegisterAnalyticsTypes();
    RegisterTuningTypes();
    RegisterNotchTypes();
}

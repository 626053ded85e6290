/*
 * Registers the analytics manager, whose script-visible members its own Describe lists.
 */
#include "bridge/analytics/AnalyticsTypes.h"

#include "bridge/analytics/SensorsAnalyticsManager.h"
#include "engine/reflect/Type.h"

void RegisterAnalyticsTypes() {
    Register<SensorsAnalyticsManager>();
}

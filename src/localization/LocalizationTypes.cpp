#include "localization/LocalizationTypes.h"

#include "streaming/StreamingTypes.h"

void RegisterLocalizationTypes() {
    RegisterStreamingTypes();
}

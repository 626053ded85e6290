#include "app/Wiring.h"

#include "core/settings/URLSetting.h"
#include "engine/Vocabulary.h"
#include "engine/platform/Application.h"

void WireFloors() {
    URLSetting::REPORT_ERROR_URL = Application::Setting("reportErrorUrl");
}

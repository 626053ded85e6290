#include "ui/UiTypes.h"

#include "ui/startup/StartupTypes.h"
#include "world/WorldTypes.h"

void RegisterUiTypes() {
    RegisterWorldTypes();
    RegisterStartupTypes();
}

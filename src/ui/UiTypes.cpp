#include "ui/UiTypes.h"

#include "world/WorldTypes.h"

void RegisterUiTypes() {
    RegisterWorldTypes();
}

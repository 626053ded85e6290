#include "app/AppTypes.h"

#include "ui/UiTypes.h"

void RegisterAppTypes() {
    RegisterUiTypes();
}

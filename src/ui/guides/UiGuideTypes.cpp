/*
 * Registers both guide component types with the reflection system in one call.
 */
#include "ui/guides/UiGuideTypes.h"

#include "engine/reflect/Type.h"
#include "ui/guides/UIArrowByTarget.h"
#include "ui/guides/UIGuideComponent.h"

void RegisterUiGuideTypes() {
    Register<UIGuideComponent, UIArrowByTarget>();
}

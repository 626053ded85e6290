/*
 * Registers `Screen` and the names of the `ScreenOrientation` values with the reflection system. A
 * new orientation needs a row here as well, or it has no registered name.
 */
#include "engine/window/WindowTypes.h"

#include "engine/reflect/Type.h"
#include "engine/window/Screen.h"

namespace Vessa {

void RegisterWindowTypes() {
    Register<Screen>();
    RegisterEnum<ScreenOrientation>({{"Portrait", ScreenOrientation::Portrait},
                                     {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
                                     {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
                                     {"LandscapeRight", ScreenOrientation::LandscapeRight},
                                     {"AutoRotation", ScreenOrientation::AutoRotation}});
}

}  // namespace Vessa

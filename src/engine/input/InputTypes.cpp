/*
 * Registers the input class, the touch struct and their two enums for reflection, with the key
 * names as a separate step that the full registration also runs.
 */
#include "engine/input/InputTypes.h"

#include "engine/input/Input.h"
#include "engine/reflect/Type.h"

namespace Vessa {

void RegisterInputTypes() {
    Register<Input, Touch>();
    RegisterEnum<TouchPhase>({{"Began", TouchPhase::Began},
                              {"Moved", TouchPhase::Moved},
                              {"Stationary", TouchPhase::Stationary},
                              {"Ended", TouchPhase::Ended},
                              {"Canceled", TouchPhase::Canceled}});
    RegisterKeyCodes();
}

// A replay matches these names exactly, case included, so renaming one makes lines that use it
// raise an error. A new named key needs an entry here before a replay can find it. Letters and
// digits need none, since a single character becomes its code directly.
void RegisterKeyCodes() {
    RegisterEnum<KeyCode>({{"None", KeyCode::None},
                           {"Backspace", KeyCode::Backspace},
                           {"Tab", KeyCode::Tab},
                           {"Return", KeyCode::Return},
                           {"Escape", KeyCode::Escape},
                           {"Space", KeyCode::Space},
                           {"Delete", KeyCode::Delete},
                           {"UpArrow", KeyCode::UpArrow},
                           {"DownArrow", KeyCode::DownArrow},
                           {"RightArrow", KeyCode::RightArrow},
                           {"LeftArrow", KeyCode::LeftArrow},
                           {"Home", KeyCode::Home},
                           {"End", KeyCode::End},
                           {"Shift", KeyCode::Shift},
                           {"Control", KeyCode::Control}});
}

}  // namespace Vessa

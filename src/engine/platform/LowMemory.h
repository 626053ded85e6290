#pragma once

#include "engine/reflect/Event.h"

namespace Vessa {

class LowMemory {
public:
    /// The host raises it when the system asks the app to give memory back.
    static inline Event<> OnWarning;
};

}  // namespace Vessa

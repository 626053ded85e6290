#pragma once

#include "engine/platform/Device.h"

namespace Vessa {

/// Starts the graphics device and asks what it is. Where there is none, the facts say so.
GraphicsFacts ProbeGraphics();

}  // namespace Vessa

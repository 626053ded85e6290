/*
 * Adds the video component to the reflected types once `RegisterVideoTypes` is called.
 */
#include "engine/video/VideoTypes.h"

#include "engine/reflect/Type.h"
#include "engine/video/VideoPlayer.h"

namespace Vessa {

void RegisterVideoTypes() {
    Register<VideoPlayer>();
}

}  // namespace Vessa

#include "engine/gpu/GraphicsProbe.h"

#include "engine/base/Error.h"
#include "engine/gpu/Gl.h"
#include "engine/gpu/Gpu.h"

namespace Vessa {

GraphicsFacts ProbeGraphics() {
    try {
        Gpu::Start();
    } catch (const Error&) {
        return {};
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // OpenGL ES cannot say how much memory it has; on a phone it draws on the system's.
    return {GraphicsDeviceType::OpenGLES3, name ? name : "", Device::Facts().systemMemoryMb};
}

}  // namespace Vessa

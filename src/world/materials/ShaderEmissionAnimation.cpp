/*
 * Counts frames in a loop and switches the emission keyword on its renderer's own material at two
 * points of it, leaving the material alone on the frames between.
 */
#include "world/materials/ShaderEmissionAnimation.h"

#include "engine/reflect/Type.h"
#include "engine/render/Renderer.h"

namespace {

const PropertyId kEmission = "_EMISSION";

}  // namespace

void ShaderEmissionAnimation::OnStart() {
    m_Renderer = GetComponent<Renderer>();
}

void ShaderEmissionAnimation::OnFrame() {
    // With a loop of 360, the keyword goes on at 180, and 359 + 1 wraps to 0, where it goes off.
    tick = static_cast<int>(Remainder(tick + 1, loopTick));
    if (tick == loopTick / 2) {
        m_Renderer->OwnMaterial()->EnableKeyword(kEmission);
    } else if (tick == 0) {
        m_Renderer->OwnMaterial()->DisableKeyword(kEmission);
    }
}

void ShaderEmissionAnimation::Describe(Type<ShaderEmissionAnimation>& type) {
    type.Field("loopTick", &ShaderEmissionAnimation::loopTick, Stored);
}

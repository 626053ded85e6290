#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Renderer;
}

/// Blinks its renderer's emission: on for the second half of each loop.
class ShaderEmissionAnimation : public Component {
public:
    /// Frames, not seconds.
    int loopTick = 360;

    static void Describe(Type<ShaderEmissionAnimation>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Renderer> m_Renderer;
    int tick = 0;
};

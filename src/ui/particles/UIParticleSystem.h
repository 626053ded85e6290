#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/graphics/Graphic.h"

namespace Vessa {
class ParticleSystem;
struct Particle;
}  // namespace Vessa

/// Draws the particle system on its object as a graphic, so that the particles sort and mask like the rest of a
/// screen. It moves the system itself, on unscaled time, and switches the system's own renderer off.
class UIParticleSystem : public Graphic {
public:
    static constexpr int kMaxParticles = 14000;

    /// The particles move late in each frame, instead of in `OnFrame`.
    bool fixedTime = true;
    bool use3dRotation = false;

    Ref<Texture> MainTexture() const override { return currentTexture; }

    static void Describe(Type<UIParticleSystem>& type);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;
    void OnPopulateMesh(UiMesh& mesh) override;

    /// False without a particle system.
    bool Initialize();
    Ref<Material> ChooseMaterial(const Ref<Material>& ofRenderer) const;
    void Advance();
    /// `position` is the particle's in the object's space, and `center` where it is drawn.
    UiQuad QuadOf(const Particle& particle, Vector3 position, Vector2 center) const;

    Ref<ParticleSystem> pSystem;
    Ref<Material> currentMaterial;
    Ref<Texture> currentTexture;
};

/// On the root of an effect: has every particle system below it drawn by the UI.
class ParticleSystemComponent : public Component {
public:
    bool IsUI = true;

    static void Describe(Type<ParticleSystemComponent>& type);

private:
    void OnCreate() override;
};

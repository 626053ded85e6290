#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Vessa {

class ParticleSystem;

/// How particles treat the stencil value that "_Stencil" names.
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// Draws the particles of the system on its object as squares that face the camera, in one call. Without a material
/// they are soft round dots: the built-in "DefaultParticle".
class ParticleSystemRenderer : public Renderer {
public:
    MaskInteraction maskInteraction = MaskInteraction::None;

    Bounds GetBounds() const override;

    static void Describe(Type<ParticleSystemRenderer>& type);

private:
    void OnCreate() override;
    Matrix4x4 DrawMatrix() const override { return {}; }
    void AddDraws(DrawList& draws) override;
    void BuildMesh(const ParticleSystem& system, Quaternion facing);

    Ref<Mesh> mesh_;
    ShaderValues overrides_;
};

}  // namespace Vessa

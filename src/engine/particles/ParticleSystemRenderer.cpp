/*
 * Turns the living particles of the system beside it into one mesh of squares and hands that to
 * the draw list. The mesh is rebuilt for each list that gets it, since the squares turn to that
 * list's viewer. Its corners are already in world space, which is why the draw matrix is the
 * identity. The bounds are worked out without a viewer and so must hold the squares however they
 * turn.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/gpu/DrawState.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"

namespace Vessa {

Bounds ParticleSystemRenderer::GetBounds() const {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty()) return {GetTransform().Position()};

    Vector3 min = system->Particles().front().position, max = min;
    float size = 0;
    for (const Particle& particle : system->Particles()) {
        min = Min(min, particle.position);
        max = Max(max, particle.position);
        // A size curve may go below zero, and the square is then as large as for the positive
        // value.
        size = std::max(size, std::abs(system->SizeOf(particle)));
    }
    Bounds bounds = Bounds::MinMax(min, max).Transformed(system->SimulationToWorld());
    // Leaves room for squares at any angle. At unit scale a square of side 1 reaches 0.71 from its
    // centre, and the box grows by 1.73 in all, 0.87 on each side.
    bounds.size += Vector3::one * (size * system->ParticleScale().Magnitude());
    return bounds;
}

void ParticleSystemRenderer::OnCreate() {
    if (!SharedMaterial()) SetSharedMaterial(BuiltinAssets::Load<Material>("DefaultParticle"));
}

void ParticleSystemRenderer::AddDraws(DrawList& draws) {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (draws.IsForShadows() || !draws.Viewer() || !system || system->Particles().empty()) return;
    BuildMesh(*system, draws.Viewer()->GetTransform().Rotation());

    // Starting afresh drops the comparison set while a mask was in use.
    overrides_ = PropertyBlock();
    if (maskInteraction != MaskInteraction::None) {
        static const PropertyId kStencilComp("_StencilComp");
        const bool inside = maskInteraction == MaskInteraction::VisibleInsideMask;
        overrides_.SetInt(kStencilComp, static_cast<int>(inside ? CompareFunction::Equal : CompareFunction::NotEqual));
    }
    // The list receives bare pointers, so the mesh and the overrides are members, not locals that
    // end with this call.
    draws.Add({mesh_.Get(), SharedMaterial().Get(), &overrides_});
}

void ParticleSystemRenderer::BuildMesh(const ParticleSystem& system, Quaternion facing) {
    static constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Matrix4x4 toWorld = system.SimulationToWorld();
    // Without `Abs`, an object mirrored along one axis would flip its squares and reverse their
    // winding.
    const Vector3 scale = Abs(system.ParticleScale());
    const Vector3 right = facing * Vector3::right * scale.x, up = facing * Vector3::up * scale.y;

    if (!mesh_) mesh_ = New<Mesh>();
    MeshData& data = mesh_->Edit();
    data.Clear();
    std::vector<std::uint32_t>& indices = data.subMeshes.emplace_back();
    indices.reserve(system.Particles().size() * 6);
    for (const Particle& particle : system.Particles()) {
        const auto first = static_cast<std::uint32_t>(data.positions.size());
        // Two triangles share the diagonal from the first corner to the third, so four vertices
        // serve six indices.
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});

        // The minus makes positive rotations clockwise: at 90 degrees `across` points down the
        // screen. The size goes into the sine and cosine, so `across` and `along` are whole sides.
        const float angle = -particle.rotation.z * Math::kDegToRad, size = system.SizeOf(particle);
        const float cos = std::cos(angle) * size, sin = std::sin(angle) * size;
        const Vector3 across = right * cos + up * sin, along = up * cos - right * sin;
        // Half of both sides is taken off to reach the corner {0, 0}, which leaves the particle at
        // the centre.
        const Vector3 origin = toWorld.MultiplyPoint(particle.position) - (across + along) / 2;
        const Color32 color = Color32::From(system.ColorOf(particle));
        const Rect frame = system.textureSheet.FrameAt(particle.Life());
        for (const Vector2 corner : kCorners) {
            data.positions.push_back(origin + across * corner.x + along * corner.y);
            data.colors.push_back(color);
            data.uvs[0].push_back(frame.Min() + frame.Size() * corner);
        }
    }
}

void ParticleSystemRenderer::Describe(Type<ParticleSystemRenderer>& type) {
    type.Field("maskInteraction", &ParticleSystemRenderer::maskInteraction, Stored | Script);
}

}  // namespace Vessa

/*
 * Steps a particle system by hand and draws its particles as quads in a UI mesh. `Initialize`
 * takes the system over, switches its renderer off and settles the material and texture. After
 * that `Advance` runs once a frame, from `OnFrame` or `OnLateFrame` depending on `fixedTime`, and
 * marks the vertices dirty so that `OnPopulateMesh` builds the quads anew. A changed material or
 * texture leads back to `Initialize`, which can therefore run many times on one object.
 */
#include "ui/particles/UIParticleSystem.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflect/Type.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/canvas/Canvas.h"
#include "world/materials/ShaderManager.h"

namespace {

// Null means that the shader has no main texture at all; a property left empty gives plain white
// instead.
Ref<Texture> TextureOf(const Material& material) {
    static const PropertyId kMainTex("_MainTex");
    if (!material.HasProperty(kMainTex)) return nullptr;
    return material.MainTexture() ? material.MainTexture() : Texture2D::White();
}

void AddGraphicsBelow(SceneObject& parent) {
    // By objects: a graphic replaces its object's transform.
    std::vector<Ref<SceneObject>> children;
    for (const Ref<Transform>& child : parent.GetTransform().Children()) children.emplace_back(child->Owner());
    for (const Ref<SceneObject>& child : children) {
        // Goes down first, so the whole branch below a child is done before the child itself gets
        // a graphic.
        AddGraphicsBelow(*child);
        if (child->GetComponent<ParticleSystem>() && !child->GetComponent<UIParticleSystem>()) {
            // The effect must not catch presses meant for the controls behind it.
            child->AddComponent<UIParticleSystem>()->raycastTarget = false;
        }
    }
}

}  // namespace

void UIParticleSystem::OnCreate() {
    Graphic::OnCreate();
    if (!Initialize()) SetEnabled(false);
}

void UIParticleSystem::OnFrame() {
    if (!fixedTime) Advance();
}

void UIParticleSystem::OnLateFrame() {
    // The counterpart of the test in `OnFrame`: exactly one of the two moves the particles while
    // `fixedTime` stays the same.
    if (fixedTime) Advance();
    if (GetMaterial() != currentMaterial) Initialize();
}

void UIParticleSystem::OnDestroy() {
    // Hands the system back to its own updates, as nothing would step it any more.
    if (pSystem) pSystem->manualUpdate = false;
    Graphic::OnDestroy();
}

bool UIParticleSystem::Initialize() {
    pSystem = GetComponent<ParticleSystem>();
    if (!pSystem) return false;
    // Only ever lowers the limit: 20000 becomes 14000, while 500 stays.
    pSystem->main.maxParticles = std::min(pSystem->main.maxParticles, kMaxParticles);
    pSystem->main.scalingMode = ParticleScaling::Hierarchy;
    pSystem->manualUpdate = true;

    const auto pRenderer = Owner().GetOrAddComponent<ParticleSystemRenderer>();
    pRenderer->SetEnabled(false);
    SetMaterial(ChooseMaterial(pRenderer->SharedMaterial()));
    // Read back through `GetMaterial`, because `OnLateFrame` compares against that same call and
    // would otherwise initialize again in each frame.
    currentMaterial = GetMaterial();
    currentTexture = TextureOf(*currentMaterial);
    pRenderer->SetSharedMaterial(currentMaterial);
    SetMaterialDirty();
    return true;
}

// A material set on the graphic wins, then the renderer's, and last a new one with the hidden
// shader. The result is null if that shader isn't found.
Ref<Material> UIParticleSystem::ChooseMaterial(const Ref<Material>& ofRenderer) const {
    if (GetMaterial() != DefaultMaterial()) return GetMaterial();
    if (ofRenderer) return ofRenderer;
    const Ref<Shader> hidden = ShaderManager::Find("UI/Particles/Hidden");
    return hidden ? New<Material>(hidden) : nullptr;
}

// When the last particle dies, the mesh still holds its quads, so one more rebuild empties it.
// From then on the vertices stay untouched until particles appear again.
void UIParticleSystem::Advance() {
    if (!pSystem) return;
    pSystem->Simulate(Time::UnscaledDelta(), false, false);
    // An effect that is over leaves its canvas alone.
    if (pSystem->ParticleCount() > 0 || !BuiltMesh().vertices.empty()) SetVerticesDirty();
    // Catches a new texture on the same material, which the comparison in `OnLateFrame` can't see.
    if (currentMaterial && TextureOf(*currentMaterial) != currentTexture) Initialize();
}

void UIParticleSystem::OnPopulateMesh(UiMesh& mesh) {
    if (!pSystem) return;
    const bool inWorld = pSystem->main.simulationSpace == ParticleSpace::World;
    // Particles simulated in world space are brought into this object's space, where the mesh is
    // built.
    const Matrix4x4 toLocal = inWorld ? GetTransform().WorldToLocal() : Matrix4x4();
    const Ref<Canvas> canvas = pSystem->main.scalingMode == ParticleScaling::Shape ? GetCanvas() : nullptr;
    // Stays 1 outside the `Shape` mode, without a canvas, or for a factor that isn't positive, so
    // the division below is never by zero.
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    for (const Particle& particle : pSystem->Particles()) {
        const Vector3 position = toLocal.MultiplyPoint(particle.position);
        mesh.AddQuad(QuadOf(particle, position, position.XY() / scale));
    }
}

UiQuad UIParticleSystem::QuadOf(const Particle& particle, Vector3 position, Vector2 center) const {
    static constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const bool in3d = use3dRotation && particle.rotation.z != 0;
    // A particle turned in 3D keeps its full position, while a flat one uses only the scaled
    // centre.
    const Vector3 origin = in3d ? position : Vector3::From(center);
    const Quaternion turn =
        in3d ? Quaternion::Euler(particle.rotation) : Quaternion::AngleAxis(-particle.rotation.z, Vector3::forward);
    const float size = pSystem->SizeOf(particle);
    const Color32 color = Color32::From(pSystem->ColorOf(particle));
    const Rect frame = pSystem->textureSheet.FrameAt(particle.Life());

    UiQuad quad;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        // Corners run from 0 to 1, so taking off a half centres them. With size 10, the corner {0,
        // 1} lies at (-5, 5) before the turn.
        const Vector3 offset = Vector3::From(kCorners[i] - Vector2::one / 2) * size;
        // The same corner picks the texture point: in a frame at (0.5, 0) sized 0.25 by 0.25, the
        // corner {1, 1} reads (0.75, 0.25).
        quad[i] = {origin + turn * offset, color, frame.Min() + frame.Size() * kCorners[i]};
    }
    return quad;
}

void UIParticleSystem::Describe(Type<UIParticleSystem>& type) {
    type.Field("fixedTime", &UIParticleSystem::fixedTime, Stored)
        .Field("use3dRotation", &UIParticleSystem::use3dRotation, Stored);
}

void ParticleSystemComponent::OnCreate() {
    // Looks once, at creation, and leaves out the object that carries this component; systems
    // added later aren't picked up here.
    if (IsUI) AddGraphicsBelow(Owner());
}

void ParticleSystemComponent::Describe(Type<ParticleSystemComponent>& type) {
    type.Field("IsUI", &ParticleSystemComponent::IsUI, Stored);
}

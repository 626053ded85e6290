/*
 * Makes the particle types known to reflection and offers two built-in assets, a soft dot texture
 * and the material that shows it. RegisterParticleTypes passes on the two builder functions under
 * names. Those names are the only link between the assets: the material's builder loads "SoftDot"
 * by the same string under which the texture's builder is added, so both must change together.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/object/BuiltinAssets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflect/Type.h"
#include "engine/render/Texture2D.h"

namespace Vessa {
namespace {

Ref<Object> MakeSoftDot() {
    constexpr int kSize = 64;
    Picture picture = Picture::Filled(kSize, kSize, TextureFormat::Alpha8, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Maps pixels 0 to 63 onto 0 to 2, so that subtracting one leaves -1 to 1 on both
            // axes, with the centre between pixels 31 and 32.
            const Vector2 point = Vector2{static_cast<float>(x), static_cast<float>(y)} * (2.0f / (kSize - 1));
            // Falls from 1 at the centre to 0 at distance 1. The corners, at a squared distance of
            // 2, would give -1 without the clamp, and squaring that would make them opaque.
            const float density = Math::Clamp01(1 - (point - Vector2::one).SqrMagnitude());
            // Squaring lets the rim fade out without a visible edge: a density of 0.5 becomes an
            // alpha of 0.25.
            picture.SetPixel(x, y, Color32::From(Color::white.WithAlpha(density * density)));
        }
    }
    const auto texture = New<Texture2D>(std::move(picture), true);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

Ref<Object> MakeDefaultMaterial() {
    const auto material = New<Material>(BuiltinAssets::Load<Shader>("Particles"));
    material->SetMainTexture(BuiltinAssets::Load<Texture>("SoftDot"));
    return material;
}

}  // namespace

void RegisterParticleTypes() {
    using Kind = ParticleShape::Kind;
    RegisterEnum<Kind>({{"Cone", Kind::Cone}, {"Sphere", Kind::Sphere}, {"Circle", Kind::Circle}, {"Box", Kind::Box}});
    RegisterEnum<ParticleSpace>({{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    RegisterEnum<ParticleScaling>({{"Hierarchy", ParticleScaling::Hierarchy},
                                   {"Local", ParticleScaling::Local},
                                   {"Shape", ParticleScaling::Shape}});
    RegisterEnum<TextureSheet::Animation>(
        {{"WholeSheet", TextureSheet::Animation::WholeSheet}, {"SingleRow", TextureSheet::Animation::SingleRow}});
    RegisterEnum<MaskInteraction>({{"None", MaskInteraction::None},
                                   {"VisibleInsideMask", MaskInteraction::VisibleInsideMask},
                                   {"VisibleOutsideMask", MaskInteraction::VisibleOutsideMask}});
    Register<ParticleRange, ParticleMain, ParticleBurst, ParticleEmission, ParticleShape, ParticleLife, FrameCurve,
             TextureSheet, ParticleSystemRenderer, ParticleSystem>();
    BuiltinAssets::Add("SoftDot", &MakeSoftDot);
    BuiltinAssets::Add("DefaultParticle", &MakeDefaultMaterial);
}

}  // namespace Vessa

/*
 * Makes the rendering part of the engine known to the reflection system by registering its types
 * and the text names of its enumerators. RegisterRenderTypes is the single entry point: it
 * registers assets, renderers and scene-wide settings, calls the local enumeration helper, then
 * adds the render assets and gives the device its graphics probe. Nothing is kept here; the
 * results live in what those calls fill.
 */
#include "engine/render/RenderTypes.h"

#include "engine/gpu/GraphicsProbe.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatching.h"

namespace Vessa {
namespace {

// Pairs each text name with its enumerator instead of a number, so reordering an enum does not
// disturb these tables. An enumerator added to one of these enums gets no name until it has a row
// here.
void RegisterEnumerations() {
    RegisterEnum<FilterMode>(
        {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}, {"Trilinear", FilterMode::Trilinear}});
    RegisterEnum<TextureWrapMode>(
        {{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}, {"Mirror", TextureWrapMode::Mirror}});
    RegisterEnum<TextureFormat>(
        {{"Alpha8", TextureFormat::Alpha8}, {"RGB24", TextureFormat::RGB24}, {"RGBA32", TextureFormat::RGBA32}});
    RegisterEnum<RenderTextureFormat>({{"ARGB32", RenderTextureFormat::ARGB32},
                                       {"Depth", RenderTextureFormat::Depth},
                                       {"Default", RenderTextureFormat::Default}});
    RegisterEnum<ShadowCastingMode>({{"Off", ShadowCastingMode::Off}, {"On", ShadowCastingMode::On}});
    RegisterEnum<PrimitiveType>({{"Sphere", PrimitiveType::Sphere},
                                 {"Capsule", PrimitiveType::Capsule},
                                 {"Cylinder", PrimitiveType::Cylinder},
                                 {"Cube", PrimitiveType::Cube},
                                 {"Plane", PrimitiveType::Plane},
                                 {"Quad", PrimitiveType::Quad}});
    RegisterEnum<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                                    {"SolidColor", CameraClearFlags::SolidColor},
                                    {"Depth", CameraClearFlags::Depth},
                                    {"Nothing", CameraClearFlags::Nothing}});
    // "Point" is a name in FilterMode too; the type argument tells the two tables apart, so a name
    // has to be unique only within its own enum.
    RegisterEnum<LightType>(
        {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}});
    RegisterEnum<LightShadows>(
        {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    RegisterEnum<AmbientMode>(
        {{"Skybox", AmbientMode::Skybox}, {"Trilight", AmbientMode::Trilight}, {"Flat", AmbientMode::Flat}});
}

}  // namespace

void RegisterRenderTypes() {
    Register<Mesh, Texture, Texture2D, RenderTexture, Sprite, Shader, Material, MaterialPropertyBlock>();
    Register<Renderer, MeshFilter, MeshRenderer, SkinnedMeshRenderer, SpriteRenderer, SortingGroup, StaticBatching>();
    Register<Camera, Light, Environment, SceneEnvironment, RenderSettings, QualitySettings, Graphics>();
    RegisterEnumerations();
    AddRenderAssets();
    // Passes ProbeGraphics itself and not the result of a call.
    Device::SetGraphicsProbe(ProbeGraphics);
}

}  // namespace Vessa

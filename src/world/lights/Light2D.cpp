/*
 * Renders the shadow casters around a light into a square texture, boils that down to a narrow
 * shadow map and hands the map to the light's renderer. LateUpdate runs the steps in a fixed
 * order: follow the target, fit the textures, refresh the look, draw the map. The cur... fields
 * hold what was last applied, so textures, material, scale and colour are touched only after a
 * change, while the map is drawn anew each time. Both textures come from the temporary pool and go
 * back on a resize or on destruction.
 */
#include "world/lights/Light2D.h"

#include <bit>

#include "core/logging/Logger.h"
#include "engine/base/ScopeExit.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Ravo {
namespace {

constexpr int kMaxTextureSize = 2048;
constexpr int kPixelsPerRay = 4;
constexpr int kDepthBits = 32;

const PropertyId kResolution = "_Resolution";
const PropertyId kShadowTex = "_ShadowTex";
const PropertyId kColor = "_Color";

Ref<RenderTexture> TakeTexture(std::string name, int width, int height) {
    Ref<RenderTexture> texture = RenderTexture::GetTemporary(width, height, kDepthBits);
    texture->SetName(std::move(name));
    return texture;
}

}  // namespace

void Light2D::CreateCamera(Light2D& light) {
    const auto object = SceneObject::Create("ShadowLightCamera", light.GetTransform());
    // Standing 10 units off the light's plane with clip planes at 0 and 100, the camera takes in
    // casters on both sides of that plane.
    object->GetTransform().SetLocalPosition({0, 0, -10});
    const auto camera = object->AddComponent<Camera>();
    camera->depth = -3;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {1, 1, 1, 0};
    camera->cullingMask = Layers::MaskOf("Shadow");
    camera->nearClipPlane = 0;
    camera->farClipPlane = 100;
    camera->orthographic = true;
}

void Light2D::SafeRelease(Ref<RenderTexture>& texture) {
    // The reference is emptied first, so the caller isn't left holding a texture that has gone
    // back to the pool.
    RenderTexture::ReleaseTemporary(std::exchange(texture, nullptr));
}

void Light2D::OnStart() {
    if (!lightCamera) lightCamera = GetComponentInChildren<Camera>(true);
    if (!lightRenderer) lightRenderer = GetComponentInChildren<Renderer>();
    // The camera's object stays inactive because DrawShadowMap calls Render itself.
    lightCamera->Owner().SetActive(false);
}

void Light2D::OnDestroy() {
    SafeRelease(rtLightCamera);
    SafeRelease(rtShadowMap2D);
}

void Light2D::LateUpdate() {
    Follow();
    UpdateTextures();
    if (!rtShadowMap2D) return;
    UpdateLook();
    DrawShadowMap();
}

void Light2D::Follow() {
    // lastPos starts as NaN, which equals nothing, so the first call with a target places the
    // light. Later a changed offsetPos shows only once the target moves.
    if (!traget || traget->Position() == lastPos) return;
    lastPos = traget->Position();
    GetTransform().SetPosition(lastPos + offsetPos);
}

void Light2D::UpdateTextures() {
    // Rounding up to a power of two keeps small changes of Range from reallocating: 10 * 10 = 100
    // gives 128, and so does a Range of 12. The shadow map is then 32 wide.
    const int size = static_cast<int>(std::bit_ceil<unsigned>(Math::Clamp(rtSize(), 1, kMaxTextureSize)));
    if (std::exchange(curRealRtSise, size) == size) return;
    Logger::Log(Format("newSize：{0}", size));
    SafeRelease(rtLightCamera);
    SafeRelease(rtShadowMap2D);
    // Forgetting the material makes UpdateLook bind the new shadow map; otherwise the renderer
    // would keep the released one.
    curLightRendererMat = nullptr;

    const Vector4 resolution = {static_cast<float>(size), static_cast<float>(size)};
    rtRayLightMat->SetVector(kResolution, resolution);
    lightRendererMat->SetVector(kResolution, resolution);
    rtLightCamera = TakeTexture("Light2d-rtLightCamera", size, size);
    rtShadowMap2D = TakeTexture("Light2d-rtShadowMap2D", size / kPixelsPerRay, occlusionHeight);
    rtShadowMap2D->SetWrapMode(TextureWrapMode::Repeat);  // The angles go round.
}

void Light2D::UpdateLook() {
    // The exchange stores the new value and yields the old one, so each block below runs only when
    // its value has changed.
    if (std::exchange(curLightRendererMat, lightRendererMat) != lightRendererMat) {
        lightRenderer->SetSharedMaterial(lightRendererMat);
        const auto block = New<MaterialPropertyBlock>();
        // Reading the block before writing it back keeps the other properties it holds.
        lightRenderer->GetPropertyBlock(*block);
        block->SetTexture(kShadowTex, rtShadowMap2D);
        lightRenderer->SetPropertyBlock(block);
        // A new material hasn't had the colour yet, so the last block must run again.
        curColor.reset();
    }
    if (std::exchange(curOrthographicSize, orthographicSize()) != orthographicSize()) {
        lightCamera->orthographicSize = orthographicSize();
    }
    if (std::exchange(curRange, Range) != Range) {
        // A Range of 10 scales the quad to 5, which matches the default orthographic size of 2.5,
        // half the view's height. The negative y mirrors the quad vertically.
        lightRenderer->GetTransform().SetLocalScale(Vector3{Range, -Range, Range} * 0.5f);
    }
    if (std::exchange(curColor, color) != color) {
        lightRendererMat->SetColor(kColor, color);
        lightRenderer->OwnMaterial()->SetColor(kColor, color);
    }
}

void Light2D::DrawShadowMap() {
    Camera& camera = *lightCamera;
    camera.targetTexture = *rtLightCamera;
    // The camera lets go of the texture on every way out, so it holds no target that
    // UpdateTextures may release later.
    const ScopeExit detach([&] { camera.targetTexture = nullptr; });
    camera.Render();
    Graphics::Blit(*rtLightCamera, rtShadowMap2D, rtRayLightMat);
}

void Light2D::Describe(Type<Light2D>& type) {
    constexpr Access kSet = Script | Stored;
    type.Field("lightCamera", &Light2D::lightCamera, kSet)
        .Field("lightRenderer", &Light2D::lightRenderer, kSet)
        .Field("lightRendererMat", &Light2D::lightRendererMat, kSet)
        .Field("rtRayLightMat", &Light2D::rtRayLightMat, kSet)
        .Field("rtLightCamera", &Light2D::rtLightCamera)
        .Field("rtShadowMap2D", &Light2D::rtShadowMap2D)
        .Field("Range", &Light2D::Range, kSet)
        .Field("PixelsPerRange", &Light2D::PixelsPerRange, kSet)
        .Field("OrthosizePerRange", &Light2D::OrthosizePerRange, kSet)
        .Field("color", &Light2D::color, kSet)
        .Field("traget", &Light2D::traget, kSet)
        .Field("offsetPos", &Light2D::offsetPos, kSet)
        .Field("lastPos", &Light2D::lastPos)
        .Field("occlusionHeight", &Light2D::occlusionHeight)
        .Property("rtSize", &Light2D::rtSize)
        .Property("orthographicSize", &Light2D::orthographicSize)
        .Function("CreateCamera", &Light2D::CreateCamera)
        .Function("SafeRelease",
                  [](Ref<RenderTexture> texture) {
                      // The parameter is the lambda's own copy, so the caller's reference isn't
                      // cleared; the emptied one is returned for the caller to assign.
                      SafeRelease(texture);
                      return texture;
                  })
        .Method("LateUpdate", &Light2D::LateUpdate);
}

}  // namespace Ravo

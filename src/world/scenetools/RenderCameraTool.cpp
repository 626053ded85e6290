/*
 * Renders cameras into a texture that can be shown in a `RawImage` or encoded as PNG. The
 * `CreateRender` forms all get their tool and texture from `Create`. Those with one camera leave
 * the texture attached, so the picture stays live; the form with two takes a single picture and
 * lets the cameras go. `Destroy` has to be called to release the texture.
 */
#include "world/scenetools/RenderCameraTool.h"

#include "engine/base/ScopeExit.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/graphics/RawImage.h"

namespace {

// At the default distance of 7 from an unscaled target, a vertical angle of 10 degrees covers 2 *
// 7 * tan(5°), about 1.22 units, from roughly -0.06 to 1.16 in height.
constexpr float kFieldOfView = 10;

void DrawOnce(Camera& camera, const Ref<RenderTexture>& texture) {
    camera.targetTexture = texture;
    // Detaches the texture however the function is left, so the camera does not go on drawing into
    // it.
    const ScopeExit detach([&] { camera.targetTexture = nullptr; });
    camera.Render();
}

}  // namespace

Ref<Camera> RenderCameraTool::CreateCamera(int clearFlags, int layerMask) {
    Ref<Camera> camera = SceneObject::Create("ModelCamera")->AddComponent<Camera>();
    camera->clearFlags = static_cast<CameraClearFlags>(clearFlags);
    camera->cullingMask = layerMask;
    camera->backgroundColor = Color::clear;
    camera->fieldOfView = kFieldOfView;
    return camera;
}

Ref<RenderCameraTool> RenderCameraTool::Create(int width, int height, int depth, int format) {
    auto tool = New<RenderCameraTool>();
    tool->renderTexture = New<RenderTexture>(width, height, depth, static_cast<RenderTextureFormat>(format));
    return tool;
}

// The tool takes over the camera: `Destroy` later removes the camera's whole object, even though
// the caller supplied it.
Ref<RenderCameraTool> RenderCameraTool::CreateRender(Camera& camera, int width, int height, int depth, int format) {
    auto tool = Create(width, height, depth, format);
    tool->renderCamera = camera;
    camera.targetTexture = tool->renderTexture;
    return tool;
}

Ref<RenderCameraTool> RenderCameraTool::CreateRender(Camera& camera, RawImage& image, int width, int height, int depth,
                                                     int format) {
    auto tool = CreateRender(camera, width, height, depth, format);
    image.SetTexture(tool->renderTexture);
    return tool;
}

Ref<RenderCameraTool> RenderCameraTool::CreateRender(const Ref<Camera>& camera, const Ref<Camera>& camera2,
                                                     RawImage& image, int width, int height, int depth, int format) {
    auto tool = Create(width, height, depth, format);
    // Both draw into the same texture in this order, so the clear flags of `camera2` decide how
    // much of the first picture remains.
    for (const Ref<Camera>& each : {camera, camera2}) {
        if (each) DrawOnce(*each, tool->renderTexture);
    }
    image.SetTexture(tool->renderTexture);
    return tool;
}

// Needs a tool that has a camera. A missing `pos` or `rot` falls back to the static defaults as
// they stand at the time of the call, so changing those affects later calls only.
void RenderCameraTool::SetTarget(SceneObject& go, std::optional<Vector3> pos, std::optional<Vector3> rot) {
    target = go;
    Transform& transform = renderCamera->GetTransform();
    transform.SetParent(go.GetTransform(), false);
    // Set after the parent, because both values are relative to the target.
    transform.SetLocalPosition(pos.value_or(TARGET_POS));
    transform.SetLocalEulerAngles(rot.value_or(TARGET_ROT));
}

void RenderCameraTool::SetVisible(bool visible) {
    renderCamera->Owner().SetActive(visible);
}

void RenderCameraTool::Destroy() {
    Vessa::Destroy(renderTexture);
    // A tool made from two cameras has none to destroy.
    if (renderCamera) Vessa::Destroy(renderCamera->Owner());
}

Bytes RenderCameraTool::GetBytes() const {
    return GetBytes(*renderTexture);
}

Bytes RenderCameraTool::GetBytes(const RenderTexture& texture) {
    return texture.Read().EncodePng();
}

// An image may show a kind of texture that cannot be read directly, so it is copied first. The
// image must have a texture.
Bytes RenderCameraTool::GetBytes(const RawImage& image) {
    return TextureToTexture2D(*image.GetTexture())->EncodeToPNG();
}

// Draws the texture into a temporary target of the same size and reads the pixels back from there,
// while `copy` still holds the target. The result is a new texture, independent of the source.
Ref<Texture2D> RenderCameraTool::TextureToTexture2D(const Texture& texture) {
    const TemporaryTexture copy({texture.Width(), texture.Height()});
    Graphics::Blit(texture, copy.Get());
    return New<Texture2D>(copy->Read());
}

// Overloaded functions are registered once for each signature. The lambdas choose a `GetBytes` by
// argument type, since its bare address would be ambiguous.
void RenderCameraTool::Describe(Type<RenderCameraTool>& type) {
    using Tool = RenderCameraTool;
    using CameraRef = const Ref<Camera>&;
    type.Field("TARGET_POS", &Tool::TARGET_POS)
        .Field("TARGET_ROT", &Tool::TARGET_ROT)
        .Field("renderCamera", &Tool::renderCamera)
        .Field("target", &Tool::target)
        .Field("renderTexture", &Tool::renderTexture)
        .Function("CreateCamera", &Tool::CreateCamera)
        .Function("CreateRender", Overload<Camera&, int, int, int, int>(&Tool::CreateRender))
        .Function("CreateRender", Overload<Camera&, RawImage&, int, int, int, int>(&Tool::CreateRender))
        .Function("CreateRender", Overload<CameraRef, CameraRef, RawImage&, int, int, int, int>(&Tool::CreateRender))
        .Method("SetTarget", &Tool::SetTarget)
        .Defaults(Value(), Value())
        .Method("SetVisible", &Tool::SetVisible)
        .Method("Destroy", &Tool::Destroy)
        .Method("GetBytes", [](const Tool& tool) { return tool.GetBytes(); })
        .Function("GetBytes", [](const RenderTexture& texture) { return GetBytes(texture); })
        .Function("GetBytes", [](const RawImage& image) { return GetBytes(image); })
        .Function("TextureToTexture2D", &Tool::TextureToTexture2D);
}

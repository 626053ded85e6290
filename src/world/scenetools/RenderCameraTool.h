#pragma once

#include "engine/Vocabulary.h"
#include "engine/base/Bytes.h"

namespace Vessa {
class Camera;
class RawImage;
class RenderTexture;
class Texture;
class Texture2D;
}  // namespace Vessa

/// Draws a model with a camera of its own into a texture, to be shown in the UI or saved.
class RenderCameraTool : public Shared {
public:
    /// In front of the target, looking back at it.
    static inline Vector3 TARGET_POS = {0, 0.55f, 7};
    static inline Vector3 TARGET_ROT = {0, 180, 0};

    /// With a narrow view and a transparent background.
    static Ref<Camera> CreateCamera(int clearFlags, int layerMask);

    /// The camera draws into the tool's texture in every frame. `format` is a `RenderTextureFormat`.
    static Ref<RenderCameraTool> CreateRender(Camera& camera, int width, int height, int depth, int format);
    static Ref<RenderCameraTool> CreateRender(Camera& camera, RawImage& image, int width, int height, int depth,
                                              int format);
    /// Each camera that is there draws once. Such a tool has no camera to place or hide.
    static Ref<RenderCameraTool> CreateRender(const Ref<Camera>& camera, const Ref<Camera>& camera2, RawImage& image,
                                              int width, int height, int depth, int format);

    /// Makes the camera a child of `go`, at that local place.
    void SetTarget(SceneObject& go, std::optional<Vector3> pos = {}, std::optional<Vector3> rot = {});
    void SetVisible(bool visible);
    /// Its texture, and its camera's object.
    void Destroy();

    // As PNG.
    Bytes GetBytes() const;
    static Bytes GetBytes(const RenderTexture& texture);
    static Bytes GetBytes(const RawImage& image);
    static Ref<Texture2D> TextureToTexture2D(const Texture& texture);

    static void Describe(Type<RenderCameraTool>& type);

private:
    static Ref<RenderCameraTool> Create(int width, int height, int depth, int format);

    Ref<Camera> renderCamera;
    Ref<SceneObject> target;
    Ref<RenderTexture> renderTexture;
};

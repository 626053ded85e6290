#pragma once

#include <unordered_map>

#include "engine/Vocabulary.h"

namespace Vessa {
class Camera;
}

namespace Engine {

/// The scripts' way to the render switches. The switches are shared by all instances.
class RenderSetting : public Shared {
public:
    enum class EffectType {
        AmbientOcclusion,
        AutoExposure,
        Bloom,
        ChromaticAberration,
        ColorGrading,
        DepthOfField,
        FastApproximateAntialiasing,
        Grain,
        LensDistortion,
        MotionBlur,
        ScreenSpaceReflections,
        Vignette,
    };

    /// A set of types that only the scripts use.
    static inline std::unordered_map<Ref<TypeInfo>, bool> DisableType;

    /// Scripts depend on the spelling.
    Ref<Camera> maniCamera;

    /// A new one each time.
    static Ref<RenderSetting> GetInstance() { return New<RenderSetting>(); }

    void SetEnablePP(bool isEnable);
    void SetShadowEnable(bool isEnable);
    /// For the main camera alone.
    void OpenRenderShadows(bool isEnable);
    void SetSkinWeights(int v);
    /// `maniCamera`, which becomes the main camera when it is empty.
    Ref<Camera> GetManiCamera();
    void AddStaticRootBatching(const Ref<SceneObject>& go);

    // Scripts call these, to no effect.
    void SetEnableEffect(EffectType /*type*/, bool /*isEnable*/) {}
    void SetCameraRendererSize(int /*width*/) {}
    void SetEnableCameraRendererTexture(bool /*isEnable*/) {}

    static void Describe(Type<RenderSetting>& type);
};

/// The scripts' way to a camera's `KdxCameraData`.
class CameraExt {
public:
    static void TargetScreenWidth(Camera& camera, int width);
    static int GetTargetScreenWidth(Camera& camera);
    static void SetUICamera(Camera& camera, bool v);

    static void Describe(Type<CameraExt>& type);
};

}  // namespace Engine

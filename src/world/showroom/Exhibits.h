#pragma once

#include "bridge/session/TreasureData.h"
#include "core/singleton/MonoSingleton.h"
#include "streaming/downloads/MediaSlot.h"

namespace Vessa {
class Camera;
class Material;
class RenderTexture;
class Shader;
}  // namespace Vessa

/// One collectible's picture on a quad of its own.
class TreasureCell : public Component {
public:
    Ref<TreasureData> treasureData;
    int index = -1;

    /// An empty handle, or a record with the id of the one it holds, changes nothing.
    void SetInfo(const Ref<TreasureData>& data);
    void SetDefaultTexture();

    static void Describe(Type<TreasureCell>& type);

private:
    MediaSlot picture_;
};

/// What the scripts need to draw a model into a texture. The values and the objects are theirs to use.
class ModelShowComponent : public MonoSingleton<ModelShowComponent> {
public:
    static constexpr float NEAR_CLIP_PLANE = 2;
    static constexpr float ROTATE_SPEED = 200;
    static constexpr std::string_view RENDER_TEXTURE_NAME = "ModelRender";
    static constexpr Vector3 CAMERA_DEFAULT_ROTATION{0, 180, 0};

    Ref<Camera> ModelCamera;
    Ref<SceneObject> ModelRoot, RotateModelRoot, LightModelRoot;

    /// From the pool of temporary textures.
    Ref<RenderTexture> InitRenderTexture(int width, int height) const;
    Ref<Material> CreateMaterial(const Ref<Shader>& shader) const;
    Ref<Material> CreateMaterial(const std::string& shaderName) const;

    static void Describe(Type<ModelShowComponent>& type);

private:
    void OnCreate() override { Owner().KeepAcrossLoads(); }
};

/// Turns an exhibit slowly about its own up axis.
class RevolveShow : public Component {
public:
    /// Degrees a second.
    static constexpr float revolveSpeeed = 10;
    /// For all of them; each one switches it on when it starts.
    static inline bool isRevolve = true;

    Ref<Transform> revolveObject;

    static void Describe(Type<RevolveShow>& type);

private:
    void OnStart() override { isRevolve = true; }
    void OnFrame() override;
};

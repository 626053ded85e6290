#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Camera;
class Material;
class Renderer;
class RenderTexture;
}  // namespace Vessa

namespace Ravo {

/// A flat light with shadows. Each frame its camera draws the casters, that picture is reduced to one row of distances
/// by angle, and the light's quad is lit up to them. The built-in shaders "Light2DRays" and "Light2D" do the last two.
class Light2D : public Component {
public:
    static constexpr int occlusionHeight = 1;

    /// Both are looked for among its children unless they are set.
    Ref<Camera> lightCamera;
    Ref<Renderer> lightRenderer;
    Ref<Material> lightRendererMat;
    Ref<Material> rtRayLightMat;
    Ref<RenderTexture> rtLightCamera;
    Ref<RenderTexture> rtShadowMap2D;

    float Range = 10;
    float PixelsPerRange = 10;
    /// The default makes the camera see just what a unit quad covers.
    float OrthosizePerRange = 0.25f;
    Color color = Color::white;

    /// What it follows. Scripts and templates depend on the spelling.
    Ref<Transform> traget;
    Vector3 offsetPos = {0, 0.01f, 0};
    Vector3 lastPos = {NAN, NAN, NAN};

    int rtSize() const { return Math::ToInt(Range * PixelsPerRange); }
    float orthographicSize() const { return Range * OrthosizePerRange; }

    /// Adds a child with a camera fit to be its `lightCamera`.
    static void CreateCamera(Light2D& light);
    static void SafeRelease(Ref<RenderTexture>& texture);
    void LateUpdate();

    static void Describe(Type<Light2D>& type);

private:
    void OnStart() override;
    void OnLateFrame() override { LateUpdate(); }
    void OnDestroy() override;

    void Follow();
    void UpdateTextures();
    void UpdateLook();
    void DrawShadowMap();

    // What was last applied.
    int curRealRtSise = -1;
    float curRange = -1;
    float curOrthographicSize = 0;
    std::optional<Color> curColor;
    Ref<Material> curLightRendererMat;
};

}  // namespace Ravo

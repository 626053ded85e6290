#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

class RenderTexture;

/// What a camera's picture starts from. Without a sky material, `Skybox` is `SolidColor`.
enum class CameraClearFlags { Skybox = 1, SolidColor, Depth, Nothing };

/// Looks along its object's z axis and draws in every frame while it is enabled. Viewport points run from (0, 0) at the
/// lower left to (1, 1); the z of a screen or viewport point is the distance in front of the camera.
class Camera : public Component {
public:
    static constexpr std::string_view kMainTag = "MainCamera";

    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = {0.19f, 0.3f, 0.47f};
    int cullingMask = Layers::kEverything;
    /// Cameras draw from the lowest to the highest.
    float depth = 0;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    /// Half the height that it sees.
    float orthographicSize = 5;
    /// The share of the target that it draws into.
    Rect rect = {0, 0, 1, 1};
    /// Empty stands for the screen.
    Ref<RenderTexture> targetTexture;
    bool allowMSAA = true;

    /// The first enabled camera whose object is tagged as the main one; empty when there is none.
    static Ref<Camera> Main();
    /// The enabled ones, in the order in which they were enabled.
    static const std::vector<Ref<Camera>>& All();

    Rect PixelRect() const;
    int PixelWidth() const { return Math::RoundToInt(PixelRect().width); }
    int PixelHeight() const { return Math::RoundToInt(PixelRect().height); }
    float Aspect() const;

    /// The object's scale plays no part.
    Matrix4x4 WorldToView() const;
    Matrix4x4 Projection() const;
    Frustum GetFrustum() const { return Frustum::From(Projection() * WorldToView()); }

    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    /// From the near plane.
    Ray ViewportPointToRay(Vector2 point) const;
    Ray ScreenPointToRay(Vector2 point) const;

    /// Draws into its target now, by itself, whether it is enabled or not.
    void Render();

    static void Describe(Type<Camera>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Half of what it sees at that distance.
    Vector2 HalfExtentAt(float distance) const;
};

}  // namespace Vessa

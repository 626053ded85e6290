/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen. Screen
 * conversions go through the viewport, and PixelRect links the two. HalfExtentAt holds the size of
 * the view at a distance, on which both directions of the world conversion, the rays and the
 * orthographic projection rest, so a change there moves them together.
 */
#include "engine/render/Camera.h"

#include "engine/base/Immortal.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/reflect/Type.h"
#include "engine/render/RenderTexture.h"
#include "engine/window/Screen.h"

namespace Vessa {
namespace {

constexpr float kMinNearPlane = 1e-4f;

struct Cameras {
    std::vector<Ref<Camera>> enabled;
};

float HalfHeightPerDistance(float fieldOfView) {
    return std::tan(fieldOfView / 2 * Math::kDegToRad);
}

// At 180 degrees the tangent of the half angle has no finite value, and at 0 the view has no
// height to divide by. Projection and HalfExtentAt both use the clamped angle, so that picked
// points match the picture; the field itself keeps its value.
float SafeFieldOfView(const Camera& camera) {
    return Math::Clamp(camera.fieldOfView, 1e-3f, 179.0f);
}

}  // namespace

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : All()) {
        if (camera->Owner().CompareTag(kMainTag)) return camera;
    }
    return nullptr;
}

// This is the live list: enabling or disabling a camera while walking through it invalidates the
// iterators.
const std::vector<Ref<Camera>>& Camera::All() {
    return Immortal<Cameras>().enabled;
}

void Camera::OnCreate() {
    RenderPipeline::AddDataTo(*this);
}

void Camera::OnEnable() {
    Immortal<Cameras>().enabled.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(Immortal<Cameras>().enabled, this);
}

Rect Camera::PixelRect() const {
    const Vector2 size = targetTexture ? targetTexture->Size() : Screen::Size();
    // The corners are scaled, not rounded: a rect of {0.5, 0, 0.5, 1} on an 800 by 600 target
    // gives x = 400 and width = 400.
    return Rect::MinMax(rect.Min() * size, rect.Max() * size);
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // An empty rect gives 1, so that the divisions by the aspect stay finite.
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Matrix4x4 Camera::WorldToView() const {
    const Quaternion back = GetTransform().Rotation().Inverse();
    // The inverse of a rotation and a move: the negated position has to be rotated too. An
    // unrotated camera at (0, 0, -10) puts the world's origin at z = 10.
    return Matrix4x4::TRS(back * -GetTransform().Position(), back, Vector3::one);
}

Matrix4x4 Camera::Projection() const {
    if (!orthographic) {
        return Matrix4x4::Perspective(SafeFieldOfView(*this), Aspect(), std::max(nearClipPlane, kMinNearPlane),
                                      farClipPlane);
    }
    // The distance has no effect in an orthographic view, so 0 will do.
    const Vector2 half = HalfExtentAt(0);
    return Matrix4x4::Orthographic(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

Vector2 Camera::HalfExtentAt(float distance) const {
    // With 90 degrees the tangent is 1, so at distance 3 the half height is 3, and at aspect 2 the
    // half width is 6.
    const float height = orthographic ? orthographicSize : distance * HalfHeightPerDistance(SafeFieldOfView(*this));
    return {height * Aspect(), height};
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 seen = GetTransform().InverseTransformDirection(point - GetTransform().Position());
    const Vector2 half = HalfExtentAt(seen.z);
    // In a perspective view this is a point level with the camera, where the view has shrunk to
    // nothing and the division would fail.
    if (half.y == 0) return {0, 0, seen.z};
    return {0.5f + seen.x / half.x / 2, 0.5f + seen.y / half.y / 2, seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    // Undoes WorldToViewportPoint: 0 to 1 becomes -1 to 1, times the half extent. With a half
    // extent of 2, 0.75 becomes 1, and 0.5 + 1 / 2 / 2 leads back to 0.75.
    const Vector2 across = (point.XY() * 2 - Vector2::one) * HalfExtentAt(point.z);
    return GetTransform().Position() + GetTransform().TransformDirection(Vector3::From(across, point.z));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    const Rect pixels = PixelRect();
    return Vector3::From(pixels.Min() + point.XY() * pixels.Size(), point.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    const Rect pixels = PixelRect();
    if (pixels.width == 0 || pixels.height == 0) return {0, 0, point.z};
    return {(point.x - pixels.x) / pixels.width, (point.y - pixels.y) / pixels.height, point.z};
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
    // The sideways shift for each unit forward. It is zero in an orthographic view, whose rays are
    // parallel and differ by origin alone.
    const Vector2 slope = orthographic ? Vector2() : (point * 2 - Vector2::one) * HalfExtentAt(1);
    return {ViewportToWorldPoint(Vector3::From(point, nearClipPlane)),
            GetTransform().TransformDirection(Vector3::From(slope, 1).Normalized())};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    return ViewportPointToRay(ScreenToViewportPoint(Vector3::From(point)).XY());
}

void Camera::Render() {
    RenderPipeline::DrawAlone(*this);
}

void Camera::Describe(Type<Camera>& type) {
    constexpr Access kSet = Script | Stored;
    type.Field("clearFlags", &Camera::clearFlags, kSet)
        .Field("backgroundColor", &Camera::backgroundColor, kSet)
        .Field("cullingMask", &Camera::cullingMask, kSet)
        .Field("depth", &Camera::depth, kSet)
        .Field("fieldOfView", &Camera::fieldOfView, kSet)
        .Field("nearClipPlane", &Camera::nearClipPlane, kSet)
        .Field("farClipPlane", &Camera::farClipPlane, kSet)
        .Field("orthographic", &Camera::orthographic, kSet)
        .Field("orthographicSize", &Camera::orthographicSize, kSet)
        .Field("rect", &Camera::rect, kSet)
        .Field("targetTexture", &Camera::targetTexture, kSet)
        .Field("allowMSAA", &Camera::allowMSAA, kSet)
        .Property("main", &Camera::Main)
        .Property("allCameras", &Camera::All)
        .Property("pixelWidth", &Camera::PixelWidth)
        .Property("pixelHeight", &Camera::PixelHeight)
        .Property("aspect", &Camera::Aspect)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
        .Method("ScreenPointToRay",
                [](const Camera& camera, Vector3 point) { return camera.ScreenPointToRay(point.XY()); })
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Method("Render", &Camera::Render);
}

}  // namespace Vessa

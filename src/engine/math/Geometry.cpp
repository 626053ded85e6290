/*
 * Overlap tests, merging and culling for rectangles, boxes, planes and view volumes. A box is
 * stored as centre and size, so merging goes through its corners and back, while overlap compares
 * half sizes. A point is treated as a box of zero size.
 */
#include "engine/math/Geometry.h"

#include "engine/base/Format.h"

namespace Vessa {

Rect Rect::Intersection(Rect other) const {
    const Vector2 min = Vessa::Max(Min(), other.Min());
    // Holding the upper corner at or above `min` stops a negative size: x spans 0 to 2 and 5 to 6
    // give min 5, max 5, width 0.
    return MinMax(min, Vessa::Max(min, Vessa::Min(Max(), other.Max())));
}

std::string Rect::ToString() const {
    return Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", x, y, width, height);
}

bool Bounds::Contains(Vector3 point) const {
    return Intersects({point, Vector3::zero});
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 gap = Abs(center - other.center) - Extents() - other.Extents();
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

void Bounds::Encapsulate(Vector3 point) {
    Encapsulate(Bounds{point, Vector3::zero});
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = MinMax(Vessa::Min(Min(), other.Min()), Vessa::Max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    const auto& [x, y, z, translation] = matrix.columns;
    // Absolute columns add up the reach of each turned edge, so a 2 by 4 box turned by 90 degrees
    // becomes 4 by 2.
    return {matrix.MultiplyPoint(center), Abs(x.XYZ()) * size.x + Abs(y.XYZ()) * size.y + Abs(z.XYZ()) * size.z};
}

Plane Plane::Through(Vector3 point, Vector3 normal) {
    const Vector3 unit = normal.Normalized();
    return {unit, -Dot(unit, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float along = -DistanceTo(ray.origin) / Dot(normal, ray.direction);
    // A ray parallel to the plane divided by zero above, giving infinity or NaN.
    if (!std::isfinite(along) || along < 0) return std::nullopt;
    return along;
}

Frustum Frustum::From(const Matrix4x4& worldToClip) {
    const Matrix4x4 rows = worldToClip.Transposed();
    Frustum frustum;
    for (int i = 0; i < 6; ++i) {
        // After the transpose `columns` holds rows. For i = 3 this is row 3 minus row 1, or w - y,
        // which is not negative inside clip space.
        const Vector4 plane = rows.columns[3] + rows.columns[i / 2] * (i % 2 == 0 ? 1.0f : -1.0f);
        const float length = plane.XYZ().Magnitude();
        frustum.planes[i] = {plane.XYZ() / length, plane.w / length};
    }
    return frustum;
}

bool Frustum::Intersects(const Bounds& bounds) const {
    const Vector3 extents = bounds.Extents();
    for (const Plane& plane : planes) {
        const Vector3 reach{std::abs(plane.normal.x), std::abs(plane.normal.y), std::abs(plane.normal.z)};
        // `reach` dotted with the extents is how far the box extends towards the inside of the
        // plane.
        if (plane.DistanceTo(bounds.center) + Dot(reach, extents) < 0) return false;
    }
    return true;
}

}  // namespace Vessa

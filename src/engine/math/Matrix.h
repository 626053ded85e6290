#pragma once

#include "engine/math/Quaternion.h"

namespace Vessa {

/// Column-major, as GL takes it; the identity by default.
struct Matrix4x4 {
    Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// Scales, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// From a view space with z forward into GL's clip space.
    static Matrix4x4 Perspective(float verticalFieldOfView, float aspect, float near, float far);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float near, float far);

    /// All zeros when there is no inverse.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
    float Determinant() const;
    constexpr Vector3 Translation() const { return columns[3].XYZ(); }
    const float* Data() const { return &columns[0].x; }

    /// Without the perspective divide.
    constexpr Vector3 MultiplyPoint(Vector3 p) const { return (*this * Vector4::From(p, 1)).XYZ(); }
    constexpr Vector3 MultiplyVector(Vector3 v) const { return (*this * Vector4::From(v, 0)).XYZ(); }

    constexpr bool operator==(const Matrix4x4&) const = default;
    constexpr Vector4 operator*(Vector4 v) const {
        return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
    }
    constexpr Matrix4x4 operator*(const Matrix4x4& m) const {
        return {{*this * m.columns[0], *this * m.columns[1], *this * m.columns[2], *this * m.columns[3]}};
    }
};

}  // namespace Vessa

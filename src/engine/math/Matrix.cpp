/*
 * Builds, transposes and inverts matrices, leaving most of the work to glm. Both sides hold
 * sixteen floats column by column, so a bit copy converts them.
 */
#include "engine/math/Matrix.h"

#include <bit>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace Vessa {
namespace {

glm::mat4 ToGlm(const Matrix4x4& m) {
    // Does not compile if the two types differ in size.
    return std::bit_cast<glm::mat4>(m);
}

Matrix4x4 FromGlm(const glm::mat4& m) {
    return std::bit_cast<Matrix4x4>(m);
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Each of the first three columns is a scaled axis after the turn. Their w of 0 and the
    // position's 1 make translation act on points but not on directions.
    return {{Vector4::From(rotation * Vector3{scale.x, 0, 0}, 0), Vector4::From(rotation * Vector3{0, scale.y, 0}, 0),
             Vector4::From(rotation * Vector3{0, 0, scale.z}, 0), Vector4::From(position, 1)}};
}

Matrix4x4 Matrix4x4::Perspective(float verticalFieldOfView, float aspect, float near, float far) {
    // Half the height of the near plane: 60 degrees at near 1 gives tan 30, about 0.577.
    const float top = near * std::tan(verticalFieldOfView * Math::kDegToRad / 2);
    return FromGlm(glm::frustumLH_NO(-top * aspect, top * aspect, -top, top, near, far));
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float near, float far) {
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, near, far));
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Denormal determinants are refused too: a uniform scale of 1e-13 gives 1e-39 and so all
    // zeros.
    return FromGlm(std::isnormal(Determinant()) ? glm::inverse(ToGlm(*this)) : glm::mat4(0));
}

Matrix4x4 Matrix4x4::Transposed() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

float Matrix4x4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

}  // namespace Vessa

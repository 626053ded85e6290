/*
 * Offers scripts plain functions for transforms, components and animations. Vectors mostly cross
 * the border as three separate floats, which `Spread` writes out and `SetFromNumbers` puts
 * together again. `Describe` binds the names, some of them to functions of `TransformExtend` and
 * many to instances of the small templates below.
 */
#include "core/helpers/LuaHelper.h"

#include "core/helpers/TransformExtend.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/reflect/Type.h"
#include "engine/render/Sorting.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"

namespace {

Vector3 OnGround(Vector3 vector) {
    return {vector.x, 0, vector.z};
}

/// Which side of the line from `p1` to `p2` the point `p` lies on, seen from above.
float GetCross(Vector3 p1, Vector3 p2, Vector3 p) {
    // The cross product of the two directions in x and z. For a line from (0, 0) to (1, 0), the
    // point (0, 1) gives 1, (0, -1) gives -1, and a point on the line gives 0.
    return (p2.x - p1.x) * (p.z - p1.z) - (p2.z - p1.z) * (p.x - p1.x);
}

void Spread(Vector3 vector, float& x, float& y, float& z) {
    std::tie(x, y, z) = std::tie(vector.x, vector.y, vector.z);
}

template <class T>
Ref<T> ComponentOf(Transform& transform) {
    return transform.GetComponent<T>();
}

// The setter is a template argument, so each instance is an ordinary function whose address can be
// registered.
template <void (Transform::*set)(Vector3)>
void SetFromNumbers(Transform& transform, float x, float y, float z) {
    (transform.*set)({x, y, z});
}

}  // namespace

float LuaHelper::Distance(Transform& a, Transform& b) {
    return Vessa::Distance(a.Position(), b.Position());
}

// Height is ignored: (0, 5, 0) and (3, 9, 4) are 5 apart.
float LuaHelper::XZDistance(Transform& a, Transform& b) {
    return Vessa::Distance(OnGround(a.Position()), OnGround(b.Position()));
}

// The rectangle is centred `z` ahead of `a` and `x` to its right, with `length` along its forward
// direction and `width` across. The height of `b` plays no part.
bool LuaHelper::IsInRectArea(Transform& a, Transform& b, float length, float width, float x, float z) {
    // Flattened before it is normalized, so that a tilted `a` does not shorten the rectangle.
    const Vector3 forward = OnGround(a.Forward()).Normalized();
    const Vector3 right = OnGround(a.Right()).Normalized();
    const Vector3 centre = a.Position() + forward * z + right * x;
    const Vector3 halfWidth = right * (width / 2);
    const Vector3 halfLength = forward * (length / 2);

    // The corners run round the rectangle: near right, near left, far left, far right. The test
    // below depends on this order.
    const Vector3 p1 = centre + halfWidth - halfLength;
    const Vector3 p2 = centre - halfWidth - halfLength;
    const Vector3 p3 = centre - halfWidth + halfLength;
    const Vector3 p4 = centre + halfWidth + halfLength;
    const Vector3 q = b.Position();
    // Opposite sides run in opposite directions, so a point between them gives both the same sign
    // and a product of at least 0; a point on an edge counts as inside. With width 2 and length 4
    // around the origin, facing along z, the origin gives -4 and -4 for the long sides, while (3,
    // 0) gives -16 and 8 and is outside.
    return GetCross(p2, p3, q) * GetCross(p4, p1, q) >= 0 && GetCross(p1, p2, q) * GetCross(p3, p4, q) >= 0;
}

void LuaHelper::SetAnimationSpeed(Animation& animation, float speed) {
    for (const Ref<AnimationState>& state : animation.States()) state->speed = speed;
}

// A looping clip never finishes by its time, only by a transition, and a transition on the layer
// counts as finished for any clip.
bool LuaHelper::IsFinishClip(Animator& animator, int layerIndex) {
    const Vessa::AnimatorStateInfo state = animator.CurrentStateInfo(layerIndex);
    return (!state.loop && state.normalizedTime >= 1) || animator.IsInTransition(layerIndex);
}

void LuaHelper::Describe(Type<LuaHelper>& type) {
    type.Function("GetImage", &ComponentOf<Image>)
        .Function("GetRectTransform", &ComponentOf<RectTransform>)
        .Function("GetText", &ComponentOf<Text>)
        .Function("GetButton", &ComponentOf<Button>)
        .Function("GetRawImage", &ComponentOf<RawImage>)
        .Function("GetCanvas", &ComponentOf<Canvas>)
        .Function("GetSortingGroup", &ComponentOf<SortingGroup>)
        .Function("SetPos", &TransformExtend::SetPosition)
        .Function("SetLocalPos", &TransformExtend::SetLocalPosition)
        .Function("GetPos", &TransformExtend::GetPosition)
        .Function("SetForward", &TransformExtend::SetForward)
        .Function("GetForward",
                  [](Transform& transform, float& x, float& y, float& z) { Spread(transform.Forward(), x, y, z); })
        .Function("SetEulerAngles", &SetFromNumbers<&Transform::SetEulerAngles>)
        .Function("SetLocalEulerAngles", &SetFromNumbers<&Transform::SetLocalEulerAngles>)
        .Function("SetLocalScale", &SetFromNumbers<&Transform::SetLocalScale>)
        .Function("Normalize",
                  [](float x, float y, float z, float& nx, float& ny, float& nz) {
                      Spread(Vector3{x, y, z}.Normalized(), nx, ny, nz);
                  })
        .Function("Distance", &Distance)
        .Function("XZDistance", &XZDistance)
        .Function("IsInRectArea", &IsInRectArea)
        .Function("SetAnimationSpeed", &SetAnimationSpeed)
        .Function("IsFinishClip", &IsFinishClip)
        .Function("GetHierachyPath", &GetHierachyPath);
}

/*
 * Swings objects back and forth between two limits. `RotationObject` adds a small turn in each
 * frame and reads its position back from the transform, as a quaternion component.
 * `RotationSystem` keeps its own Euler angles and writes them whole, unless it merely spins. Both
 * turn round by flipping a direction flag once a limit is reached.
 */
#include "world/scenery/Swings.h"

#include "engine/reflect/Type.h"

namespace {

void Turn(Transform& transform, RotateAxis axis, float angle, bool local) {
    Vector3 angles;
    angles[static_cast<int>(axis)] = angle;
    transform.Rotate(angles, local ? Space::Self : Space::World);
}

Vector3 AxesOf(Quaternion rotation) {
    return {rotation.x, rotation.y, rotation.z};
}

}  // namespace

Vector3 RotationObject::QuaternionAxes() const {
    return AxesOf(local ? GetTransform().LocalRotation() : GetTransform().Rotation());
}

// Converts the limits from degrees to quaternion components, the unit `OnFrame` compares in. With
// the other two components at 0, a limit of 90 becomes sin(45°), about 0.71. It runs only at
// creation, so limits changed later have no effect.
void RotationObject::SetClampAngles() {
    const int axis = static_cast<int>(rotateAxis);
    const auto componentAt = [&](Vector3 limits) {
        // The quaternion's components stand in for the other two angles; scenes are tuned to that.
        Vector3 angles = QuaternionAxes();
        angles[axis] = limits[axis];
        return AxesOf(Quaternion::Euler(angles))[axis];
    };
    minQuat = componentAt({minX, minY, minZ});
    maxQuat = componentAt({maxX, maxY, maxZ});
    // Half the swing, widened by `smoothly` at both ends: limits of -0.5 and 0.5 with `smoothly`
    // 0.1 give 0.6.
    halfDistance = std::abs((maxQuat + smoothly) - (minQuat - smoothly)) / 2;
    curSpeed = speed;
}

void RotationObject::OnFrame() {
    const float playerQuat = QuaternionAxes()[static_cast<int>(rotateAxis)];
    // The distance left to the widened edge ahead. In the nearer half the speed falls in
    // proportion to it; before that it grows by `overclocking`. In the example above, 0.1 is left
    // at the limit, so a sixth of `speed` remains to carry it there.
    const float toEdge = std::abs(playerQuat - (anotherDirection ? minQuat - smoothly : maxQuat + smoothly));
    const float wanted = toEdge <= halfDistance ? speed * Math::InverseLerp(0, halfDistance, toEdge)
                                                : curSpeed + overclocking * Time::Delta();
    curSpeed = Math::Clamp(wanted, 0.0f, speed);
    Turn(GetTransform(), rotateAxis, (anotherDirection ? -curSpeed : curSpeed) * Time::Delta(), local);
    // Tests the component read before this frame's turn, against the plain limits, not the widened
    // ones.
    if (anotherDirection ? playerQuat <= minQuat : playerQuat >= maxQuat) anotherDirection = !anotherDirection;
}

void RotationObject::Describe(Type<RotationObject>& type) {
    type.Field("rotateAxis", &RotationObject::rotateAxis, Stored)
        .Field("local", &RotationObject::local, Stored)
        .Field("anotherDirection", &RotationObject::anotherDirection, Stored)
        .Field("speed", &RotationObject::speed, Stored)
        .Field("overclocking", &RotationObject::overclocking, Stored)
        .Field("smoothly", &RotationObject::smoothly, Stored)
        .Field("minX", &RotationObject::minX, Stored)
        .Field("maxX", &RotationObject::maxX, Stored)
        .Field("minY", &RotationObject::minY, Stored)
        .Field("maxY", &RotationObject::maxY, Stored)
        .Field("minZ", &RotationObject::minZ, Stored)
        .Field("maxZ", &RotationObject::maxZ, Stored);
}

void RotationSystem::OnFrame() {
    if (simpleRotation) return Turn(GetTransform(), axis, speedSimpleRotation * Time::FixedDelta(), local);

    float& angle = curRotVector[static_cast<int>(axis)];
    // The spring slows as it nears its target, so the target lies past the limit: with the
    // defaults it aims at 181 and turns round at 180. `vel` carries the speed over the reversal,
    // which keeps the turn smooth.
    const float target = positiveDirection ? maxAngle + smoothlyStop : minAngle - smoothlyStop;
    angle = Math::SmoothDamp(angle, target, vel, smoothTime, Time::Delta());
    if (local) {
        GetTransform().SetLocalEulerAngles(curRotVector);
    } else {
        GetTransform().SetEulerAngles(curRotVector);
    }
    if (positiveDirection ? angle >= maxAngle : angle <= minAngle) positiveDirection = !positiveDirection;
}

void RotationSystem::Describe(Type<RotationSystem>& type) {
    type.Field("axis", &RotationSystem::axis, Stored)
        .Field("positiveDirection", &RotationSystem::positiveDirection, Stored)
        .Field("local", &RotationSystem::local, Stored)
        .Field("simpleRotation", &RotationSystem::simpleRotation, Stored)
        .Field("startRotVector", &RotationSystem::startRotVector, Stored)
        .Field("speedSimpleRotation", &RotationSystem::speedSimpleRotation, Stored)
        .Field("smoothTime", &RotationSystem::smoothTime, Stored)
        .Field("smoothlyStop", &RotationSystem::smoothlyStop, Stored)
        .Field("minAngle", &RotationSystem::minAngle, Stored)
        .Field("maxAngle", &RotationSystem::maxAngle, Stored);
}

/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's, component by
 * component.
 */
#include "engine/physics/BulletMath.h"

#include <LinearMath/btTransform.h>

namespace Vessa {

btVector3 ToBullet(Vector3 vector) {
    return {vector.x, vector.y, vector.z};
}

btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

Vector3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

Quaternion RotationOf(const btTransform& transform) {
    // Bullet keeps the rotation as a matrix, so the quaternion is computed anew and may come back
    // with all signs flipped, which is the same rotation.
    const btQuaternion rotation = transform.getRotation();
    return {rotation.x(), rotation.y(), rotation.z(), rotation.w()};
}

}  // namespace Vessa

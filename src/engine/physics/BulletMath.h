#pragma once

#include "engine/math/Quaternion.h"

class btTransform;
class btVector3;

// The simulation works in the engine's own axes: its formulas hold in a space of either hand.
namespace Vessa {

btVector3 ToBullet(Vector3 vector);
btTransform ToBullet(Vector3 position, Quaternion rotation);
Vector3 FromBullet(const btVector3& vector);
Quaternion RotationOf(const btTransform& transform);

}  // namespace Vessa

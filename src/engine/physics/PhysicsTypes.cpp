/*
 * Publishes the physics types to the reflection system under fixed names. Each Describe ties a
 * string to a getter and setter, a field or a function, and RegisterPhysicsTypes hands over the
 * enums first and then the types. The string is the public name, so a C++ member can be renamed
 * freely while a changed string breaks whoever looks it up. Settings of the components carry
 * Stored | Script; computed or momentary values, such as bounds and velocity, carry no flags.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Type.h"
#include "engine/render/Mesh.h"

namespace Vessa {

// The settings go through their setters, so a reflected write runs the same code as a call from
// C++. The bounds and the attached body have no setter here and can only be read.
void Collider::Describe(Type<Collider>& type) {
    type.Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger, Stored | Script)
        .Property("friction", &Collider::Friction, &Collider::SetFriction, Stored | Script)
        .Property("bounciness", &Collider::Bounciness, &Collider::SetBounciness, Stored | Script)
        .Property("bounds", &Collider::GetBounds)
        .Property("attachedBody", &Collider::AttachedBody);
}

void PrimitiveCollider::Describe(Type<PrimitiveCollider>& type) {
    type.Property("center", &PrimitiveCollider::Center, &PrimitiveCollider::SetCenter, Stored | Script);
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Property("size", &BoxCollider::Size, &BoxCollider::SetSize, Stored | Script);
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
    type.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius, Stored | Script);
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
    type.Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius, Stored | Script)
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight, Stored | Script);
}

void MeshCollider::Describe(Type<MeshCollider>& type) {
    type.Property("sharedMesh", &MeshCollider::SharedMesh, &MeshCollider::SetSharedMesh, Stored | Script)
        .Property("convex", &MeshCollider::IsConvex, &MeshCollider::SetConvex, Stored | Script);
}

// The three limits are plain fields: a write lands directly in the controller and no code runs to
// check it or to react.
void CharacterController::Describe(Type<CharacterController>& type) {
    type.Field("slopeLimit", &CharacterController::slopeLimit, Stored | Script)
        .Field("stepOffset", &CharacterController::stepOffset, Stored | Script)
        .Field("skinWidth", &CharacterController::skinWidth, Stored | Script)
        .Property("collisionFlags", &CharacterController::Flags)
        .Property("isGrounded", &CharacterController::IsGrounded)
        .Method("Move", &CharacterController::Move)
        .Method("SimpleMove", &CharacterController::SimpleMove);
}

// What is written is not always what is read back: SetMass turns 0 into 0.0001, and a kinematic
// body ignores a new velocity. Writing position or rotation places the transform at once, and
// AddForce has no effect while the body is not simulated.
void RigidBody::Describe(Type<RigidBody>& type) {
    type.Property("mass", &RigidBody::Mass, &RigidBody::SetMass, Stored | Script)
        .Property("isKinematic", &RigidBody::IsKinematic, &RigidBody::SetKinematic, Stored | Script)
        .Field("useGravity", &RigidBody::useGravity, Stored | Script)
        .Field("drag", &RigidBody::drag, Stored | Script)
        .Field("angularDrag", &RigidBody::angularDrag, Stored | Script)
        .Field("freezeRotation", &RigidBody::freezeRotation, Stored | Script)
        .Property("velocity", &RigidBody::Velocity, &RigidBody::SetVelocity)
        .Property("angularVelocity", &RigidBody::AngularVelocity, &RigidBody::SetAngularVelocity)
        .Property("position", &RigidBody::Position, &RigidBody::MovePosition)
        .Property("rotation", &RigidBody::Rotation, &RigidBody::MoveRotation)
        .Method("AddForce", &RigidBody::AddForce);
}

// Position and rotation are read from the transform, so they follow it even when something else
// moves the object.
void RigidBody2D::Describe(Type<RigidBody2D>& type) {
    type.Property("position", &RigidBody2D::Position, &RigidBody2D::MovePosition)
        .Property("rotation", &RigidBody2D::Rotation, &RigidBody2D::MoveRotation);
}

// The transform is worked out on each read. A hit without a collider, such as a
// default-constructed one, yields null here instead of following an empty reference.
void RaycastHit::Describe(Type<RaycastHit>& type) {
    type.Field("collider", &RaycastHit::collider)
        .Field("point", &RaycastHit::point)
        .Field("normal", &RaycastHit::normal)
        .Field("distance", &RaycastHit::distance)
        .Property("transform",
                  [](const RaycastHit& hit) { return hit.collider ? &hit.collider->GetTransform() : nullptr; });
}

// A function pointer loses its C++ default arguments, so Defaults repeats them for the last
// parameters of the function named just before it. Raycast gets three and needs only the ray;
// OverlapSphere gets two and needs centre and radius. They must be kept equal to those in the
// header.
void Physics::Describe(Type<Physics>& type) {
    type.Field("gravity", &Physics::gravity)
        .Function("Raycast", &Physics::Raycast)
        .Defaults(kReach, kDefaultRaycastLayers, QueryTriggers::Hit)
        .Function("Linecast", &Physics::Linecast)
        .Defaults(kDefaultRaycastLayers, QueryTriggers::Hit)
        .Function("OverlapSphere", &Physics::OverlapSphere)
        .Defaults(Layers::kEverything, QueryTriggers::Hit);
}

// A new physics type needs an entry here besides its Describe.
void RegisterPhysicsTypes() {
    RegisterEnum<CollisionFlags>({{"None", CollisionFlags::None},
                                  {"Sides", CollisionFlags::Sides},
                                  {"Above", CollisionFlags::Above},
                                  {"Below", CollisionFlags::Below}});
    RegisterEnum<QueryTriggers>({{"Hit", QueryTriggers::Hit}, {"Ignore", QueryTriggers::Ignore}});
    Register<Collider, PrimitiveCollider, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider,
             CharacterController, RigidBody, RigidBody2D, RaycastHit, Physics>();
}

}  // namespace Vessa

/*
 * Carries one rigid body through a simulation step. BeginStep compares the attached colliders with
 * those of the last build, rebuilds the Bullet body if they differ, integrates force, gravity and
 * drag, and then overwrites the body's mass, pose and velocities. EndStep reads the outcome back,
 * so it needs a BeginStep before it and the world's step in between. Bullet places a body by its
 * centre of mass and the component by its object's origin, so both directions convert through
 * centerOfMass_.
 */
#include "engine/physics/SimulatedBody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionProxy.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace Vessa {
namespace {

constexpr float kMaxSpeed = 1000;
constexpr float kMaxSpin = 100;
/// A part that has shifted or turned (in degrees) less than this has only been rounded differently.
constexpr float kSamePlace = 0.005f;
constexpr float kSameAngle = 0.5f;

/// No longer than `limit`; zero when it is not a number.
Vector3 Limited(Vector3 vector, float limit) {
    // A length that overflows to infinity also gives zero. Otherwise (3, 4, 0) with a limit of 1
    // becomes (0.6, 0.8, 0).
    const float length = vector.Magnitude();
    return !std::isfinite(length) ? Vector3::zero : length > limit ? vector * (limit / length) : vector;
}

}  // namespace

SimulatedBody::SimulatedBody(RigidBody& owner) : owner_(owner) {}

SimulatedBody::~SimulatedBody() {
    // The world holds a raw pointer, so the body must leave it before the members are destroyed.
    if (body_) PhysicsWorld::Get().Dynamics().removeRigidBody(body_.get());
}

void SimulatedBody::BeginStep(float seconds) {
    std::vector<Part> parts = FindParts();
    const auto isSame = [](const Part& a, const Part& b) {
        return a.shape == b.shape && a.friction == b.friction && a.bounciness == b.bounciness &&
               Distance(a.position, b.position) < kSamePlace && Quaternion::Angle(a.rotation, b.rotation) < kSameAngle;
    };
    // parts_ dates from the last build, not the last step, so slow drift adds up until it passes
    // the tolerance. A changed order of the parts also causes a rebuild.
    if (!body_ || !std::ranges::equal(parts, parts_, isSame)) Build(std::move(parts));
    Accelerate(seconds);

    // Bullet takes zero inertia as infinite, so a frozen body, or one without parts, is not turned
    // by contacts.
    btVector3 inertia(0, 0, 0);
    if (!parts_.empty() && !owner_.freezeRotation) shape_->calculateLocalInertia(owner_.Mass(), inertia);
    body_->setMassProps(owner_.Mass(), inertia);
    const Vector3 center = owner_.Position() + owner_.Rotation() * centerOfMass_;
    body_->setCenterOfMassTransform(ToBullet(Limited(center, Physics::kReach), owner_.Rotation()));
    body_->setLinearVelocity(ToBullet(owner_.velocity_));
    body_->setAngularVelocity(ToBullet(owner_.angularVelocity_));
}

void SimulatedBody::Accelerate(float seconds) {
    // Dividing keeps the factor above 0 and at most 1, so strong drag cannot reverse the motion: a
    // drag of 2 over 0.02 s keeps 1 / 1.04, about 0.96.
    const auto kept = [&](float drag) { return 1 / (1 + std::max(0.0f, drag) * seconds); };
    // Taking the force also clears it, so it acts for one step.
    Vector3 acceleration = std::exchange(owner_.force_, {}) / owner_.Mass();
    if (owner_.useGravity) acceleration += Physics::gravity;
    owner_.velocity_ = Limited((owner_.velocity_ + acceleration * seconds) * kept(owner_.drag), kMaxSpeed);
    owner_.angularVelocity_ =
        owner_.freezeRotation ? Vector3::zero : Limited(owner_.angularVelocity_ * kept(owner_.angularDrag), kMaxSpin);
}

void SimulatedBody::EndStep() {
    owner_.velocity_ = Limited(FromBullet(body_->getLinearVelocity()), kMaxSpeed);
    owner_.angularVelocity_ = Limited(FromBullet(body_->getAngularVelocity()), kMaxSpin);
    const btTransform& pose = body_->getCenterOfMassTransform();
    // A broken pose is dropped and the component stays where it was; the next BeginStep overwrites
    // the body's pose from it.
    if (!FromBullet(pose.getOrigin()).IsFinite()) return;
    // The rotation goes first, because the position below is found by turning centerOfMass_ with
    // the owner's rotation.
    if (!owner_.freezeRotation) owner_.MoveRotation(RotationOf(pose).Normalized());
    owner_.MovePosition(FromBullet(pose.getOrigin()) - owner_.Rotation() * centerOfMass_);
}

std::vector<SimulatedBody::Part> SimulatedBody::FindParts() const {
    const Quaternion toBody = owner_.Rotation().Inverse();
    std::vector<Part> parts;
    for (const Ref<Collider>& collider : owner_.GetComponentsInChildren<Collider>()) {
        const CollisionProxy* proxy = collider->proxy_.get();
        if (!proxy || !proxy->Object().getBroadphaseHandle() || !proxy->Shape()->isConvex()) continue;
        if (collider->IsTrigger() || proxy->Carrier() != &owner_.Owner()) continue;
        const ColliderShape& place = proxy->Placement();
        parts.push_back({proxy->Shape(), toBody * (place.position - owner_.Position()), toBody * place.rotation,
                         proxy->Object().getFriction(), proxy->Object().getRestitution()});
    }
    return parts;
}

void SimulatedBody::Build(std::vector<Part> parts) {
    btDynamicsWorld& world = PhysicsWorld::Get().Dynamics();
    // The old body leaves the world while its shape still exists; shape_ is replaced further down.
    if (body_) world.removeRigidBody(body_.get());
    parts_ = std::move(parts);

    centerOfMass_ = {};
    // A plain average, whatever the parts' sizes: parts at x = 0 and x = 2 give 1. Without parts
    // the loop does not run, and the centre stays at the origin.
    for (const Part& part : parts_) centerOfMass_ += part.position / static_cast<float>(parts_.size());
    shape_ = std::make_unique<btCompoundShape>(false);
    for (const Part& part : parts_) {
        shape_->addChildShape(ToBullet(part.position - centerOfMass_, part.rotation), part.shape.get());
    }

    body_ = std::make_unique<btRigidBody>(owner_.Mass(), nullptr, shape_.get());
    // Accelerate already adds gravity. The flag must be set before addRigidBody, which would
    // otherwise give the body the world's gravity as well.
    body_->setFlags(BT_DISABLE_WORLD_GRAVITY);
    // Asleep it would not notice a floor that is taken away, and there are few bodies.
    body_->setActivationState(DISABLE_DEACTIVATION);
    // A Bullet body has one friction and one restitution, so the first part decides for all.
    if (!parts_.empty()) {
        body_->setFriction(parts_.front().friction);
        body_->setRestitution(parts_.front().bounciness);
    }
    world.addRigidBody(body_.get());
}

}  // namespace Vessa

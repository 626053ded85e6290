#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/TriggerTracker.h"

class btCollisionObject;
class btDynamicsWorld;

namespace Vessa {

/// Holds the enabled colliders and the simulated bodies, and runs the fixed step. For this room's own use; others ask
/// `Physics`. A collider that stands still costs nothing per step while no body is simulated.
class PhysicsWorld {
public:
    /// Starts physics on first use.
    static PhysicsWorld& Get();

    PhysicsWorld();
    ~PhysicsWorld();

    /// The collider is new or has changed.
    void Queue(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    /// Takes in the queued changes.
    void Synchronize();
    /// The colliders whose boxes touch the box or the line. The pointers last until a collider changes.
    std::vector<CollisionProxy*> Near(const Bounds& bounds);
    std::vector<CollisionProxy*> Along(const Ray& ray, float length);
    /// By their true shapes.
    bool AreTouching(btCollisionObject& a, btCollisionObject& b);

    btDynamicsWorld& Dynamics();

private:
    struct Library;

    void Place(CollisionProxy& proxy);
    void Withdraw(CollisionProxy& proxy);
    void Step();
    void Simulate(float seconds);

    std::unique_ptr<Library> library_;
    std::vector<Ref<Collider>> queue_;
    /// The colliders that have a carrier.
    std::vector<CollisionProxy*> carried_;
    std::vector<Ref<RigidBody>> bodies_;
    TriggerTracker triggers_;
};

}  // namespace Vessa

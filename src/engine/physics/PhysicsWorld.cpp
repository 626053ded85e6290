/*
 * Runs a Bullet world that holds a static object for each usable collider next to the simulated
 * bodies. Changed colliders only join a queue; Synchronize empties it before each query and step,
 * so many changes to one collider cost one update. Step takes in the queue, simulates, takes in
 * what the simulation queued, and then lets the trigger tracker look at the proxies that have a
 * carrier. Near and Along compare boxes only and leave the true shapes to the caller.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/base/Immortal.h"
#include "engine/frame/FrameLoop.h"
#include "engine/frame/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionProxy.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SimulatedBody.h"

namespace Vessa {
namespace {

/// A step is split so that no body goes further than this at once, or it could pass through a thin wall.
constexpr float kLongestStride = 0.05f;
constexpr int kMaxSubsteps = 16;
/// A batch this large, such as a scene, is worth sorting into a balanced tree.
constexpr int kRebalanceBatch = 64;
// Bullet reserves 4096 entries per pool by default, all at once. When a pool runs out it allocates
// singly, so this is no limit.
constexpr int kPoolSize = 128;

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return info;
}

struct Collector : btBroadphaseRayCallback {
    bool process(const btBroadphaseProxy* entry) override {
        // Simulated bodies have no proxy: queries find their colliders instead.
        void* proxy = static_cast<btCollisionObject*>(entry->m_clientObject)->getUserPointer();
        if (proxy) found.push_back(static_cast<CollisionProxy*>(proxy));
        return true;
    }

    std::vector<CollisionProxy*> found;
};

struct TouchTest : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet may also report points that are close but still apart, with a positive distance.
        touching = touching || point.getDistance() <= 0;
        return 0;
    }

    bool touching = false;
};

}  // namespace

// The order matters: the world keeps pointers to the members above it, and as the last one it is
// destroyed first.
struct PhysicsWorld::Library {
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld& PhysicsWorld::Get() {
    return Immortal<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld() : library_(std::make_unique<Library>()) {
    // Otherwise each step would recompute the box of every resting collider. Place refreshes a
    // moved one itself.
    library_->world.setForceUpdateAllAabbs(false);
    FrameLoop::AddSystem(Stage::Physics, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() = default;

btDynamicsWorld& PhysicsWorld::Dynamics() {
    return library_->world;
}

void PhysicsWorld::Queue(Collider& collider) {
    if (!std::exchange(collider.proxy_->queued, true)) queue_.emplace_back(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    Withdraw(*collider.proxy_);
}

void PhysicsWorld::Add(RigidBody& body) {
    bodies_.emplace_back(body);
}

void PhysicsWorld::Remove(RigidBody& body) {
    std::erase(bodies_, &body);
}

void PhysicsWorld::Synchronize() {
    if (queue_.empty()) return;
    const int before = library_->world.getNumCollisionObjects();
    // The queue is swapped out first, so a collider queued during the loop waits for the next call
    // and does not disturb the iteration.
    for (const Ref<Collider>& collider : std::exchange(queue_, {})) {
        if (collider && collider->proxy_ && std::exchange(collider->proxy_->queued, false)) Place(*collider->proxy_);
    }
    const int added = library_->world.getNumCollisionObjects() - before;
    // With 1000 objects before, 500 must be added; with 50, the minimum of 64 applies. New entries
    // are in Bullet's first tree.
    if (added >= std::max(kRebalanceBatch, before / 2)) library_->broadphase.m_sets[0].optimizeTopDown(4);
}

void PhysicsWorld::Place(CollisionProxy& proxy) {
    btCollisionObject& object = proxy.Object();
    const auto role = [&] { return std::tuple(proxy.Shape(), proxy.IsObstacle(), proxy.Carrier().GetAnchor()); };
    // This copy also keeps the old shape alive until Withdraw has taken the object out of the
    // world.
    const auto before = role();
    const bool usable = proxy.Update();
    if (usable && object.getBroadphaseHandle() && role() == before) return library_->world.updateSingleAabb(&object);

    Withdraw(proxy);
    if (!usable) return;
    // With a mask of 0 no body collides with it, yet it stays in the tree, where queries still
    // find it.
    const int meets = proxy.IsObstacle() ? btBroadphaseProxy::DefaultFilter : 0;
    library_->world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter, meets);
    if (proxy.Carrier()) carried_.push_back(&proxy);
}

// Does nothing for a proxy that is not in the world, so it may be called twice.
void PhysicsWorld::Withdraw(CollisionProxy& proxy) {
    if (!proxy.Object().getBroadphaseHandle()) return;
    library_->world.removeCollisionObject(&proxy.Object());
    std::erase(carried_, &proxy);
}

std::vector<CollisionProxy*> PhysicsWorld::Near(const Bounds& bounds) {
    Synchronize();
    Collector collector;
    library_->broadphase.aabbTest(ToBullet(bounds.Min()), ToBullet(bounds.Max()), collector);
    return std::move(collector.found);
}

std::vector<CollisionProxy*> PhysicsWorld::Along(const Ray& ray, float length) {
    Synchronize();
    Collector collector;
    for (int axis = 0; axis < 3; ++axis) {
        const float pace = ray.direction[axis];
        // The broadphase expects the caller to prepare these values. A large finite number stands
        // in for 1 / 0, as infinity times 0 would give NaN.
        collector.m_rayDirectionInverse[axis] = pace == 0 ? BT_LARGE_FLOAT : 1 / pace;
        collector.m_signs[axis] = pace < 0;
    }
    collector.m_lambda_max = length;
    library_->broadphase.rayTest(ToBullet(ray.origin), ToBullet(ray.GetPoint(length)), collector);
    return std::move(collector.found);
}

bool PhysicsWorld::AreTouching(btCollisionObject& a, btCollisionObject& b) {
    TouchTest test;
    library_->world.contactPairTest(&a, &b, test);
    return test.touching;
}

void PhysicsWorld::Step() {
    Synchronize();
    if (!bodies_.empty()) {
        Simulate(Time::FixedDelta());
        Synchronize();
    }
    // Runs without simulated bodies too, since character controllers are carriers as well.
    triggers_.Update(*this, carried_);
}

void PhysicsWorld::Simulate(float seconds) {
    float fastest = 0;
    for (const Ref<RigidBody>& body : bodies_) {
        body->simulated_->BeginStep(seconds);
        fastest = std::max(fastest, body->Velocity().Magnitude());
    }
    // At speed 9 and 0.02 s the way is 0.18, so 4 substeps. At speed 100 it is 2, and the cap of
    // 16 leaves strides of 0.125.
    const int substeps = Math::Clamp(Math::CeilToInt(fastest * seconds / kLongestStride), 1, kMaxSubsteps);
    // With 0 as its substep limit Bullet advances by exactly this time instead of cutting it into
    // its own fixed steps.
    for (int i = 0; i < substeps; ++i) library_->world.stepSimulation(seconds / substeps, 0);
    for (const Ref<RigidBody>& body : bodies_) body->simulated_->EndStep();
}

}  // namespace Vessa

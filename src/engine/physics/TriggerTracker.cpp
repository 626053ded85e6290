/*
 * Finds which trigger overlaps began and ended by comparing two sorted sets. Update gathers
 * candidates near the carried proxies, Examine turns each touching pair into one entry per
 * listening object, and the differences from the stored set become the exit and enter calls.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/physics/CollisionProxy.h"
#include "engine/physics/PhysicsWorld.h"

namespace Vessa {
namespace {

bool Listens(const SceneObject& object) {
    return std::ranges::any_of(object.Components(), [](const Ref<Component>& component) {
        return dynamic_cast<TriggerListener*>(component.Get()) != nullptr;
    });
}

}  // namespace

void TriggerTracker::Update(PhysicsWorld& world, std::span<CollisionProxy* const> carried) {
    std::vector<Overlap> now;
    for (CollisionProxy* mover : carried) {
        // Two carried proxies can find each other, so a pair may be examined twice; the duplicates
        // go after the sort.
        for (CollisionProxy* other : world.Near(mover->GetBounds())) Examine(world, *mover, *other, now);
    }
    std::ranges::sort(now, {}, &Overlap::key);
    // std::unique rather than the ranges form, whose result clang's tools cannot read in this standard library.
    now.erase(std::unique(now.begin(), now.end(), [](const Overlap& a, const Overlap& b) { return a.key == b.key; }),
              now.end());

    std::vector<Overlap> left, entered;
    // Both inputs must be sorted by key, which is why now is sorted first and then kept as
    // overlaps_.
    std::ranges::set_difference(overlaps_, now, std::back_inserter(left), {}, &Overlap::key, &Overlap::key);
    std::ranges::set_difference(now, overlaps_, std::back_inserter(entered), {}, &Overlap::key, &Overlap::key);
    overlaps_ = std::move(now);

    const auto tell = [](const Overlap& overlap, void (TriggerListener::*callback)(Collider&)) {
        if (!overlap.listener) return;
        overlap.listener->Notify<TriggerListener>([&](TriggerListener& listener) {
            // Checked again for each listener, since an earlier callback may have destroyed the
            // collider.
            if (overlap.other) (listener.*callback)(*overlap.other);
        });
    };
    for (const Overlap& overlap : left) tell(overlap, &TriggerListener::OnTriggerExit);
    for (const Overlap& overlap : entered) tell(overlap, &TriggerListener::OnTriggerEnter);
}

void TriggerTracker::Examine(PhysicsWorld& world, CollisionProxy& a, CollisionProxy& b, std::vector<Overlap>& found) {
    // Equal carriers include two absent ones, so a pair that nothing carries is skipped too.
    if (a.Carrier() == b.Carrier() || !(a.GetCollider().IsTrigger() || b.GetCollider().IsTrigger())) return;

    const std::size_t before = found.size();
    for (const auto& [own, other] : {std::pair{&a, &b}, {&b, &a}}) {
        // If the collider sits on the carrier itself, both candidates are the same object and the
        // equal keys are merged in Update.
        for (const Ref<SceneObject>& object : {Ref(own->GetCollider().Owner()), own->Carrier()}) {
            if (!object || !Listens(*object)) continue;
            found.push_back({{object->InstanceId(), other->GetCollider().InstanceId()}, object, other->GetCollider()});
        }
    }
    // The exact test comes last, and a miss takes back just the entries added here.
    if (found.size() > before && !world.AreTouching(a.Object(), b.Object())) found.resize(before);
}

}  // namespace Vessa

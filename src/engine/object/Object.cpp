#include "engine/object/Object.h"

#include <map>

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/frame/Time.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

/// By the game time at which each is due; equal times keep their order.
struct Doomed : std::multimap<double, Weak<Object>> {};

int lastInstanceId = 0;

/// Destroying what is already gone is no mistake, so scripts may pass a destroyed object.
Ref<Object> Victim(const Value& value) {
    return value.IsDestroyed() ? nullptr : FromValue<Ref<Object>>(value);
}

}  // namespace

Object::Object() : instanceId_(++lastInstanceId) {}

std::string Object::ToString() const {
    return Format("{0} ({1})", Name(), GetType().Name());
}

void Object::Describe(Type<Object>& type) {
    type.Property("name", &Object::Name, &Object::SetName)
        .Method("GetType", &Object::GetType)
        .Method("GetInstanceID", &Object::InstanceId)
        .Function("IsAlive", [](const Value& object) { return object.FindObject() != nullptr; })
        .Function("Destroy", [](const Value& object, float delay) { Destroy(Victim(object), delay); })
        .Defaults(0.0f)
        .Function("DestroyImmediate", [](const Value& object) { DestroyImmediate(Victim(object)); });
}

void Destroy(const Ref<Object>& object, float delay) {
    if (object) Immortal<Doomed>().emplace(Time::PreciseNow() + (delay > 0 ? delay : 0), object);
}

void DestroyImmediate(const Ref<Object>& object) {
    if (!object || object->beingDestroyed_) return;
    // The caller's handle may lie in a list that the teardown changes.
    const Ref<Object> held = object;  // NOLINT(performance-unnecessary-copy-initialization)
    Object& victim = *held;
    victim.beingDestroyed_ = true;
    try {
        victim.TearDown();
    } catch (const std::exception&) {
        victim.beingDestroyed_ = false;
        throw;
    }
    victim.Retire();
}

void DestroyDueObjects(double now) {
    Doomed& doomed = Immortal<Doomed>();
    while (!doomed.empty() && doomed.begin()->first <= now) {
        const Ref<Object> object = doomed.extract(doomed.begin()).mapped().Lock();
        Guarded([&] { DestroyImmediate(object); });
    }
}

}  // namespace Vessa

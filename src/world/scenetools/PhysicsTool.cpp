/*
 * Offers the physics queries to scripts as static functions. The single-layer forms turn a layer
 * number into a mask and pass on to the mask forms, and the pointer forms build a ray from the
 * main camera, so those four end in `LineCastLayers`.
 */
#include "world/scenetools/PhysicsTool.h"

#include "engine/input/Input.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "world/camera/CameraManager.h"

namespace {

/// A number outside the layers wraps round.
int MaskOfNumber(int layer) {
    // With 32 layers, 33 becomes 1 and -1 becomes 31. The bit mask wraps correctly only while the
    // count is a power of two.
    return Layers::MaskOf(layer & (Layers::kCount - 1));
}

}  // namespace

bool PhysicsTool::Linecast(Vector3 begin, Vector3 end, RaycastHit& hit) {
    const std::optional<RaycastHit> found = Physics::Linecast(begin, end);
    // A miss resets `hit`, so nothing from an earlier cast is left in it.
    hit = found.value_or(RaycastHit());
    return found.has_value();
}

std::optional<RaycastHit> PhysicsTool::RayCastLayer(int distance, int layer) {
    return RayCastLayers(distance, MaskOfNumber(layer));
}

std::optional<RaycastHit> PhysicsTool::RayCastLayers(int distance, int layer) {
    const Ray ray = CameraManager::Instance().Main()->ScreenPointToRay(Input::MousePosition());
    return LineCastLayers(ray.origin, ray.direction, distance, layer);
}

std::optional<RaycastHit> PhysicsTool::LineCastLayer(Vector3 origin, Vector3 direction, int distance, int layer) {
    return LineCastLayers(origin, direction, distance, MaskOfNumber(layer));
}

std::optional<RaycastHit> PhysicsTool::LineCastLayers(Vector3 origin, Vector3 direction, int distance, int layer) {
    // Normalizing makes `distance` count world units: a direction of (0, 0, 5) with distance 10
    // reaches 10 units, not 50.
    return Physics::Raycast({origin, direction.Normalized()}, static_cast<float>(distance), layer);
}

void PhysicsTool::Describe(Type<PhysicsTool>& type) {
    type.Function("Linecast", &PhysicsTool::Linecast)
        .Function("RayCastLayer", &PhysicsTool::RayCastLayer)
        .Function("RayCastLayers", &PhysicsTool::RayCastLayers)
        .Function("LineCastLayer", &PhysicsTool::LineCastLayer)
        .Function("LineCastLayers", &PhysicsTool::LineCastLayers);
}

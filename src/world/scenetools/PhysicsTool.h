#pragma once

#include "engine/Vocabulary.h"
#include "engine/physics/Physics.h"

/// Ray casts for the scripts. "Layer" takes the number of one layer, "Layers" a mask.
class PhysicsTool : public Component {
public:
    static bool Linecast(Vector3 begin, Vector3 end, RaycastHit& hit);

    // From the main camera through the pointer.
    static std::optional<RaycastHit> RayCastLayer(int distance, int layer);
    static std::optional<RaycastHit> RayCastLayers(int distance, int layer);

    static std::optional<RaycastHit> LineCastLayer(Vector3 origin, Vector3 direction, int distance, int layer);
    static std::optional<RaycastHit> LineCastLayers(Vector3 origin, Vector3 direction, int distance, int layer);

    static void Describe(Type<PhysicsTool>& type);
};

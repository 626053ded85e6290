/*
 * Tells the reflection which members of the rig's types it can reach and under which names, and
 * registers those types together. The quoted names are separate from the C++ members, so renaming
 * a member does not rename its field.
 */
#include "engine/rig/RigTypes.h"

#include "engine/reflect/Type.h"
#include "engine/rig/FreeLookCamera.h"

namespace Vessa {

void InputAxis::Describe(Type<InputAxis>& type) {
    // All but inputValue are both Stored and Script; it alone takes the default flags of Field.
    type.Field("value", &InputAxis::value, Stored | Script)
        .Field("inputValue", &InputAxis::inputValue)
        .Field("invertInput", &InputAxis::invertInput, Stored | Script)
        .Field("maxSpeed", &InputAxis::maxSpeed, Stored | Script)
        .Field("accelTime", &InputAxis::accelTime, Stored | Script)
        .Field("decelTime", &InputAxis::decelTime, Stored | Script);
}

void Orbit::Describe(Type<Orbit>& type) {
    type.Field("height", &Orbit::height, Stored | Script)
        .Field("radius", &Orbit::radius, Stored | Script)
        .Field("damping", &Orbit::damping, Stored | Script);
}

void VirtualCamera::Describe(Type<VirtualCamera>& type) {
    type.Field("priority", &VirtualCamera::priority, Stored | Script)
        .Field("fieldOfView", &VirtualCamera::fieldOfView, Stored | Script)
        .Field("nearClipPlane", &VirtualCamera::nearClipPlane, Stored | Script)
        .Field("farClipPlane", &VirtualCamera::farClipPlane, Stored | Script);
}

// Lists only what this class adds; priority and lens are described by VirtualCamera. The orbits
// and axes are described types themselves.
void FreeLookCamera::Describe(Type<FreeLookCamera>& type) {
    type.Field("follow", &FreeLookCamera::follow, Stored | Script)
        .Field("lookAt", &FreeLookCamera::lookAt, Stored | Script)
        .Field("topOrbit", &FreeLookCamera::topOrbit, Stored | Script)
        .Field("middleOrbit", &FreeLookCamera::middleOrbit, Stored | Script)
        .Field("bottomOrbit", &FreeLookCamera::bottomOrbit, Stored | Script)
        .Field("xAxis", &FreeLookCamera::xAxis, Stored | Script)
        .Field("yAxis", &FreeLookCamera::yAxis, Stored | Script)
        .Method("ForcePose", &FreeLookCamera::ForcePose);
}

void CameraBrain::Describe(Type<CameraBrain>& type) {
    // Has a getter only: the active camera follows from priorities and the order of enabling.
    type.Property("activeCamera", &CameraBrain::ActiveCamera);
}

void RegisterRigTypes() {
    Register<InputAxis, Orbit, VirtualCamera, FreeLookCamera, CameraBrain>();
}

}  // namespace Vessa

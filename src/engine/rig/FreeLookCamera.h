#pragma once

#include <array>
#include <optional>

#include "engine/rig/InputAxis.h"
#include "engine/rig/VirtualCamera.h"

namespace Vessa {

/// A circle round the followed target.
class Orbit : public Shared {
public:
    Orbit(float height, float radius) : height(height), radius(radius) {}

    float height;
    float radius;
    /// Seconds that the camera takes to catch up with the target sideways, in height and in depth.
    Vector3 damping = Vector3::one;

    static void Describe(Type<Orbit>& type);
};

/// Circles a target on the surface through three orbits.
class FreeLookCamera : public VirtualCamera {
public:
    Ref<Transform> follow;
    /// Without one it looks at `follow`.
    Ref<Transform> lookAt;
    Orbit topOrbit{4.5f, 2};
    Orbit middleOrbit{2.2f, 3};
    Orbit bottomOrbit{0.4f, 2};
    /// The heading in which it looks, in degrees.
    InputAxis xAxis{-180, 180, true, 300};
    /// From the bottom orbit (0) to the top one (1).
    InputAxis yAxis{0, 1, false, 2};

    /// From the top down.
    std::array<Orbit*, 3> Orbits() { return {&topOrbit, &middleOrbit, &bottomOrbit}; }

    /// A cut: it is there now, and next takes its place on the orbits without catching up or coasting.
    void ForcePose(Vector3 position, Quaternion rotation);

    static void Describe(Type<FreeLookCamera>& type);

private:
    void Aim() override;
    void OnEnable() override;
    void OnFixedStep() override;

    /// The time by which the target's motion has advanced since the last frame.
    float TargetTime(Vector3 target);

    /// What it circles: the target, delayed.
    std::optional<Vector3> pivot_;
    Vector3 lastTarget_;
    float fixedTime_ = 0;
    float movesByFrameUntil_ = 0;
};

}  // namespace Vessa

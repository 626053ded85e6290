#include "engine/rig/FreeLookCamera.h"

#include "engine/frame/Time.h"

namespace Vessa {
namespace {

/// For how many seconds a target that moved between fixed steps is taken to move with the frames.
constexpr float kFrameMotionMemory = 0.5f;

/// On the parabola through the three orbits' values.
template <class T>
T Blend(const std::array<Orbit*, 3>& orbits, T Orbit::*member, float t) {
    const auto& [top, middle, bottom] = orbits;
    return top->*member * (t * (2 * t - 1)) + middle->*member * (4 * t * (1 - t)) +
           bottom->*member * ((1 - t) * (1 - 2 * t));
}

}  // namespace

void FreeLookCamera::ForcePose(Vector3 position, Quaternion rotation) {
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
    pivot_.reset();
    xAxis.Halt();
    yAxis.Halt();
}

void FreeLookCamera::OnEnable() {
    VirtualCamera::OnEnable();
    pivot_.reset();
}

void FreeLookCamera::OnFixedStep() {
    fixedTime_ += Time::Delta();
}

// A target that moves in fixed steps stands still in some frames. A camera that caught up in those would make it shake
// in the picture.
float FreeLookCamera::TargetTime(Vector3 target) {
    if (pivot_ && fixedTime_ == 0 && target != lastTarget_) movesByFrameUntil_ = Time::Now() + kFrameMotionMemory;
    lastTarget_ = target;
    const float fixedTime = std::exchange(fixedTime_, 0.0f);
    return Time::Now() < movesByFrameUntil_ ? Time::Delta() : fixedTime;
}

void FreeLookCamera::Aim() {
    xAxis.Advance(Time::Delta());
    yAxis.Advance(Time::Delta());
    if (!follow) return;

    const Vector3 target = follow->Position();
    const float seconds = TargetTime(target);
    const Quaternion heading = Quaternion::Euler(0, xAxis.value, 0);
    const Vector3 damping = Blend(Orbits(), &Orbit::damping, yAxis.value);
    Vector3 lag = heading.Inverse() * (pivot_.value_or(target) - target);
    for (int axis = 0; axis < 3; ++axis) lag[axis] *= RemainingAfter(seconds, damping[axis]);
    pivot_ = lag.IsFinite() ? target + heading * lag : target;

    const Vector3 offset{0, Blend(Orbits(), &Orbit::height, yAxis.value),
                         -Blend(Orbits(), &Orbit::radius, yAxis.value)};
    GetTransform().SetPosition(*pivot_ + heading * offset);
    // The aim lags sideways with the pivot, or walking across the picture would swing the heading that steers the walk.
    const Vector3 focus = lookAt ? lookAt->Position() : target;
    GetTransform().LookAt(focus + (*pivot_ - target).Flat());
}

}  // namespace Vessa

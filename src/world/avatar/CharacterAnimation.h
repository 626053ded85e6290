#pragma once

#include <optional>

#include "engine/physics/CharacterController.h"
#include "world/avatar/AvatarControl.h"

/// Walks or drives the user's avatar through a character controller, by the joystick and relative to the camera.
class CharacterAnimation : public AvatarControl, public TimedJump, public ControllerHitListener {
public:
    /// The distance per fixed step at full deflection. Scripts know it as `SetMoveSpeed`.
    float moveSpeed = 0.1f;
    /// How fast a car bounces off an obstacle, and spins as it does in degrees per second.
    float boundSpeed = 3;
    float rotationSpeed = -50;
    /// How far it bounces.
    float len = 2;
    /// How near a collectible must be for its video to start, and the seconds between two looks for one.
    float rayRadius = 3;
    float hitTime = 2;

    /// A jump under way can be neither restarted nor cancelled.
    void SetJump(bool value);
    /// Sets how many seconds a jump rises.
    void SetJumpHeight(float seconds) { jumpTime = seconds; }
    bool GetIsGround() const { return cc && IsOnGround(*cc); }

    void OnControllerHit(const ControllerHit& hit) override;

    static void Describe(Type<CharacterAnimation>& type);

private:
    /// A car's rebound, on the ground plane.
    struct Bounce {
        Vector3 direction;
        Vector3 end;
        /// 1 or -1.
        float spin = 1;
        /// From the end, at the last step.
        float distance = INFINITY;
    };

    void OnStart() override;
    void OnFixedStep() override;
    void OnMoveStart() override;
    void onMove() override;
    void OnMoveEnd() override;

    void Walk();
    void StartBounce(Vector3 normal);
    void ContinueBounce();
    /// Now and then, starts the video of a collectible that the avatar stands near.
    void CheckVideoPlayer();

    Ref<CharacterController> cc;
    std::optional<Bounce> bounce_;
    float hitDeltaTimeTime = 0;
};

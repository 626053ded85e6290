#pragma once

#include "engine/gestures/Gestures.h"
#include "world/avatar/Locomotion.h"

namespace Vessa {
class Joystick;
}

/// What the two controllers of the user's avatar share: the joystick tagged "JoyStick", the change from walking to
/// running, and the gestures that play attacks.
class AvatarControl : public AnimatedCharacter {
public:
    /// The gauge at rest, and where walking becomes running.
    float originalWalkSpeed = 0.8f;
    float walkToRunSpeedLimit = 3;
    /// Seconds that a tap waits for a second one.
    float simpleTouchWaitTime = 0.3f;
    /// A swipe quicker than this is a dash.
    float swipeOverTime = 0.2f;

    static void Describe(Type<AvatarControl>& type);

protected:
    AvatarControl() = default;

    void OnStart() override;
    void OnDisable() override { DropGestures(); }

    virtual void OnMoveStart();
    /// In every frame of a move.
    virtual void onMove();
    virtual void OnMoveEnd();

    /// The stick's deflection on the ground, as the main camera sees it.
    Vector3 StickDirection() const;
    /// The longer the stick is held, the higher the gauge; a high one means running.
    void GrowGauge();
    /// Plays the gestures that came since the last call of either.
    void HandleGestures();
    void DropGestures() { gestures_.clear(); }

    bool isMove = false;

private:
    void Queue(const Gesture& gesture);
    void HandleGesture(GestureType type, float actionTime);
    Sequence AttackUnlessDoubled(float actionTime);

    Ref<Joystick> m_Joystick;
    /// A double tap has come while a single one was waiting.
    bool bDoubleTouch = false;
    float swipeStartTime = 0;
    /// Not every frame has a fixed step, so they wait here.
    std::vector<std::pair<GestureType, float>> gestures_;
    std::vector<Subscription> subscriptions_;
};

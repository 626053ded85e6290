/*
 * Turns the joystick and touch gestures into gaits and animation triggers. The stick's callbacks
 * set the gait at once, and holding the stick raises a gauge until walking becomes running.
 * Gestures are only queued when they are made; they play when a derived class calls
 * `HandleGestures`. A single tap is held back for a moment, since a double tap may still replace
 * it.
 */
#include "world/avatar/AvatarControl.h"

#include "core/utility/Yielders.h"
#include "engine/math/Random.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/ui/touch/TouchControls.h"
#include "world/camera/CameraManager.h"

void AvatarControl::OnStart() {
    // Gestures are subscribed before the search for the joystick, so they work in a scene that has
    // none.
    subscriptions_.push_back(Gestures::OnGesture().Subscribe({this, [this](const Gesture& made) { Queue(made); }}));
    if (const auto stick = SceneObject::FindWithTag("JoyStick")) m_Joystick = stick->GetComponent<Joystick>();
    if (!m_Joystick) return;
    subscriptions_.push_back(m_Joystick->onMoveStart.Subscribe({this, [this] { OnMoveStart(); }}));
    subscriptions_.push_back(m_Joystick->onMove.Subscribe({this, [this](Vector2) { onMove(); }}));
    subscriptions_.push_back(m_Joystick->onMoveEnd.Subscribe({this, [this] { OnMoveEnd(); }}));
}

void AvatarControl::OnMoveStart() {
    SetGait(Gait::Walk);
    isMove = true;
}

void AvatarControl::onMove() {
    if (m_Joystick->speed > walkToRunSpeedLimit) return SetGait(Gait::Run);
    GrowGauge();
}

void AvatarControl::OnMoveEnd() {
    // The gauge goes back to rest, so the next move starts as a walk again.
    if (m_Joystick) m_Joystick->speed = originalWalkSpeed;
    SetGait(Gait::Idle);
    isMove = false;
}

void AvatarControl::GrowGauge() {
    // The gauge grows by its own value per second, hence exponentially: with the default values it
    // takes about 1.3 seconds from 0.8 to 3.
    m_Joystick->speed += Time::Delta() * m_Joystick->speed;
}

Vector3 AvatarControl::StickDirection() const {
    const Vector2 axis = m_Joystick ? m_Joystick->Axis() : Vector2::zero;
    const Ref<Camera> camera = CameraManager::Instance().Main();
    // Only the camera's heading is used, so its tilt does not point the direction into the ground.
    // With a heading of 90, pushing the stick fully up gives {1, 0, 0}.
    const float heading = camera ? camera->GetTransform().EulerAngles().y : 0;
    return Quaternion::Euler(0, heading, 0) * Vector3{axis.x, 0, axis.y};
}

void AvatarControl::Queue(const Gesture& gesture) {
    // While time stands still no fixed step takes them, and they would all play at once afterwards.
    if (IsActiveAndEnabled() && Time::Scale() > 0) gestures_.emplace_back(gesture.type, gesture.actionTime);
}

void AvatarControl::HandleGestures() {
    // The queue is emptied before the first gesture is played, so one that arrives meanwhile waits
    // for the next call and does not disturb the loop.
    for (const auto& [type, actionTime] : std::exchange(gestures_, {})) HandleGesture(type, actionTime);
}

void AvatarControl::HandleGesture(GestureType type, float actionTime) {
    switch (type) {
        case GestureType::SimpleTap: StartSequence(AttackUnlessDoubled(actionTime)); break;
        case GestureType::DoubleTap:
            bDoubleTouch = true;
            Log::Info(Format("{0}:::On_DoubleTap", actionTime));
            FireTrigger(Format("attack0{0}", Random::Range(1, 3)));
            break;
        case GestureType::LongTapStart:
            Log::Info("LongTapStart:::On_LongTapStart");
            FireTrigger("skill");
            break;
        case GestureType::SwipeStart: swipeStartTime = actionTime; break;
        case GestureType::SwipeEnd:
            // With the default limit of 0.2, action times of 5.0 and 5.15 make a dash, while 5.0
            // and 5.3 do nothing.
            if (actionTime - swipeStartTime < swipeOverTime) FireTrigger("dash");
            break;
    }
}

Sequence AvatarControl::AttackUnlessDoubled(float actionTime) {
    co_await Yielders::GetWaitForSeconds(simpleTouchWaitTime);
    // Reading the flag also clears it, so one double tap cancels one waiting tap and not the taps
    // after it.
    if (std::exchange(bDoubleTouch, false)) co_return;
    FireTrigger("attack03");
    Log::Info(Format("{0}:::On_SimpleTap", actionTime));
}

void AvatarControl::Describe(Type<AvatarControl>& type) {
    type.Field("originalWalkSpeed", &AvatarControl::originalWalkSpeed, Stored)
        .Field("walkToRunSpeedLimit", &AvatarControl::walkToRunSpeedLimit, Stored)
        .Field("simpleTouchWaitTime", &AvatarControl::simpleTouchWaitTime, Stored)
        .Field("swipeOverTime", &AvatarControl::swipeOverTime, Stored);
}

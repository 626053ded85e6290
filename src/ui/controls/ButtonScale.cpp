/*
 * Runs a press animation as a clock that climbs from 0 to the duration, waits there while the
 * pointer is down, and falls back to 0. A negative time means idle. Pointer events only set flags;
 * the work is done each frame, and both components share it through PressAnimation.
 */
#include "ui/controls/ButtonScale.h"

#include "engine/reflect/Type.h"

namespace GameMain {
namespace {

constexpr float kFallbackDuration = 0.1f;

template <class T>
Type<T>& DescribeAnimation(Type<T>& type, Access access) {
    return type.Field("tweenTarget", &T::tweenTarget, access)
        .Field("pressed", &T::pressed, access)
        .Field("duration", &T::duration, access)
        .Field("curve", &T::curve, access);
}

}  // namespace

void PressAnimation::Prepare(Transform& own) {
    if (!tweenTarget) tweenTarget = own;
    m_origScale = tweenTarget->LocalScale();
    // Computed once, so a later change of `pressed` has no effect on the animation.
    targetScale = pressed * m_origScale;
    if (duration <= 0) duration = kFallbackDuration;
    m_started = true;
}

void PressAnimation::OnPress(bool isPressed) {
    m_pressed = isPressed;
    // A release is only noted; Animate turns back once the way down is complete. A press on the
    // way back goes down again from the current time.
    if (!isPressed || !m_started) return;
    m_forward = true;
    if (m_time < 0) m_time = 0;
}

void PressAnimation::Animate() {
    if (!tweenTarget) m_time = kIdle;
    if (m_time < 0 || (!m_forward && m_pressed)) return;
    // A script may have taken the duration away since the start.
    const float length = duration > 0 ? duration : kFallbackDuration;
    const float time = m_time + (m_forward ? Time::UnscaledDelta() : -Time::UnscaledDelta());
    m_time = Math::Clamp(time, 0.0f, length);
    tweenTarget->SetLocalScale(Math::LerpUnclamped(m_origScale, targetScale, curve.Evaluate(m_time / length)));
    // Tests the unclamped time. With a duration of 0.1, a step from 0.09 by 0.016 gives 0.106: the
    // clock stops at 0.1 and the direction turns.
    if (time >= length) {
        m_forward = false;
    } else if (time <= 0) {
        m_time = kIdle;
    }
}

void PressAnimation::TransOver() {
    m_time = kIdle;
    if (tweenTarget) tweenTarget->SetLocalScale(Vector3::one);
}

void PressAnimation::Restore() {
    m_forward = true;
    m_pressed = false;
    m_time = kIdle;
    // Before Prepare has run, the original scale is not known and must not be applied.
    if (m_started && tweenTarget) tweenTarget->SetLocalScale(m_origScale);
}

void ButtonScale::Describe(Type<ButtonScale>& type) {
    DescribeAnimation(type, Stored | Script)
        .Method("OnPointerDown", &ButtonScale::OnPointerDown)
        .Method("OnPointerUp", &ButtonScale::OnPointerUp)
        .Method("TransOver", &ButtonScale::TransOver);
}

void ButtonClickScale::OnDisable() {
    Button::OnDisable();
    Restore();
}

void ButtonClickScale::Describe(Type<ButtonClickScale>& type) {
    DescribeAnimation(type, Stored);
}

}  // namespace GameMain

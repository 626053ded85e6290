#pragma once

#include "engine/Vocabulary.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/controls/Button.h"

namespace GameMain {

/// Scales a transform down while the pointer presses, in unscaled time. Even the shortest press goes all the way.
class PressAnimation {
public:
    /// Ends the animation, at a scale of one.
    void TransOver();

    /// The component's own unless another is set.
    Ref<Transform> tweenTarget;
    /// Multiplies the scale that the target had at the start.
    Vector3 pressed;
    float duration;
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);

protected:
    PressAnimation(float pressedScale, float seconds) : pressed(Vector3::one * pressedScale), duration(seconds) {}

    void Prepare(Transform& own);
    void OnPress(bool isPressed);
    void Animate();
    void Restore();

private:
    static constexpr float kIdle = -1;

    Vector3 m_origScale = Vector3::one;
    Vector3 targetScale = Vector3::one;
    float m_time = kIdle;
    bool m_forward = true;
    bool m_pressed = false;
    bool m_started = false;
};

/// Adds the press animation to any object.
class ButtonScale : public Component, public PressAnimation, public IPointerDownHandler, public IPointerUpHandler {
public:
    ButtonScale() : PressAnimation(0.9f, 0.1f) {}

    void OnPointerDown(PointerEvent&) override { OnPress(true); }
    void OnPointerUp(PointerEvent&) override { OnPress(false); }

    static void Describe(Type<ButtonScale>& type);

private:
    void OnStart() override { Prepare(GetTransform()); }
    void OnFrame() override { Animate(); }
    void OnDisable() override { Restore(); }
};

/// A button that shows a press by the animation in place of its transition.
class ButtonClickScale : public Button, public PressAnimation {
public:
    ButtonClickScale() : PressAnimation(0.93f, 0.07f) {}

    void OnPointerDown(PointerEvent&) override { OnPress(true); }
    void OnPointerUp(PointerEvent&) override { OnPress(false); }

    static void Describe(Type<ButtonClickScale>& type);

private:
    void OnStart() override { Prepare(GetTransform()); }
    void OnFrame() override { Animate(); }
    void OnDisable() override;
};

}  // namespace GameMain

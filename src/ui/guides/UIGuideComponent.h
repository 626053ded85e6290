#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/graphics/Graphic.h"

/// The overlay of a tutorial step: it has a hole around one element, and lets the pointer through only there. Without
/// a material it makes itself one of the shader "UI/Guide".
class UIGuideComponent : public Graphic, public IRaycastFilter {
public:
    /// Of the focus animation, in game time.
    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds > 0 ? seconds : 0; }
    const Ref<RectTransform>& TargetRT() const { return m_TargetRT; }
    /// The hole goes where the target is now, and stays there.
    void SetTargetRT(const Ref<RectTransform>& target);
    bool IsCircleMask() const { return m_IsCircleMask; }
    void SetIsCircleMask(bool circle);

    /// Shrinks the hole onto the target, from twice its size.
    void PlayFocusAnimation();
    bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) const override;

    /// Whether a new target plays the animation.
    bool AutoTween = false;
    /// Set during the animation. In spite of its name, it lets the pointer through everywhere.
    bool IsBlockAll = false;

    static void Describe(Type<UIGuideComponent>& type);

private:
    void OnEnable() override;

    Material& HoleMaterial();
    /// Larger on each side by `growth` times half its size.
    void ShowHole(float growth);
    void Settle();
    Sequence FocusSteps();

    float m_Duration = 0;
    Ref<RectTransform> m_TargetRT;
    bool m_IsCircleMask = false;
    /// In the space of the root canvas.
    Rect maskRect;
    Ref<SequenceRun> focus_;
};

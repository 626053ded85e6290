/*
 * Draws the hole of a tutorial overlay through the material's `_MaskRect` and filters raycasts
 * against the target. Setting a target stores its rectangle in `maskRect`, then either starts the
 * shrinking sequence or goes straight to its end. Both ways finish in `Settle`, which draws the
 * exact hole and clears `IsBlockAll`.
 */
#include "ui/guides/UIGuideComponent.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/canvas/Canvas.h"

void UIGuideComponent::SetTargetRT(const Ref<RectTransform>& target) {
    m_TargetRT = target;
    // A null target only clears the reference; the hole stays as last drawn.
    if (!target) return;
    const Ref<Canvas> canvas = target->GetComponentInParent<Canvas>();
    const Matrix4x4 toRoot = canvas ? canvas->RootCanvas().GetTransform().WorldToLocal() : Matrix4x4();
    const std::array<Vector3, 4> corners = target->WorldCorners();
    maskRect = Rect::MinMax(toRoot.MultiplyPoint(corners[0]).XY(), toRoot.MultiplyPoint(corners[2]).XY());
    if (AutoTween) return PlayFocusAnimation();
    StopSequence(focus_);
    Settle();
}

void UIGuideComponent::SetIsCircleMask(bool circle) {
    m_IsCircleMask = circle;
    HoleMaterial().SetInt("_IsCircleMask", circle ? 1 : 0);
}

void UIGuideComponent::PlayFocusAnimation() {
    StopSequence(focus_);
    // Without a positive duration the sequence would have no steps, so the end state is set at
    // once.
    if (m_Duration <= 0 || !Owner().IsActiveInHierarchy()) return Settle();
    focus_ = StartSequence(FocusSteps());
}

Sequence UIGuideComponent::FocusSteps() {
    IsBlockAll = true;
    co_await NextFrame();
    for (float time = 0; time < m_Duration;) {
        time += Time::Delta();
        // With a duration of 0.5 and a time of 0.125, growth is 0.75.
        ShowHole(1 - Math::InverseLerp(0, m_Duration, time));
        co_await NextFrame();
    }
    Settle();
}

void UIGuideComponent::Settle() {
    ShowHole(0);
    IsBlockAll = false;
}

// A growth of 1 turns a hole from 200 to 300 into one from 150 to 350.
void UIGuideComponent::ShowHole(float growth) {
    const Vector2 margin = maskRect.Size() * (growth / 2);
    const Vector2 min = maskRect.Min() - margin, max = maskRect.Max() + margin;
    HoleMaterial().SetVector("_MaskRect", {min.x, min.y, max.x, max.y});
}

Material& UIGuideComponent::HoleMaterial() {
    // The mask values must not end up in the default material, which other graphics share.
    if (GetMaterial() == DefaultMaterial()) SetMaterial(New<Material>(Shader::Find("UI/Guide")));
    return *GetMaterial();
}

// True means that the overlay takes the hit. The target's current rectangle is tested here, not
// `maskRect`.
bool UIGuideComponent::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) const {
    if (!GetRectTransform().ContainsScreenPoint(screenPoint, camera)) return false;
    return !m_TargetRT || (!IsBlockAll && !m_TargetRT->ContainsScreenPoint(screenPoint, camera));
}

void UIGuideComponent::OnEnable() {
    Graphic::OnEnable();
    // The stored flag is loaded as a field, past its setter, so the material has not had it yet.
    if (m_IsCircleMask) SetIsCircleMask(true);
    Settle();
}

void UIGuideComponent::Describe(Type<UIGuideComponent>& type) {
    using Self = UIGuideComponent;
    type.Field("m_Duration", &Self::m_Duration, Stored)
        .Field("m_TargetRT", &Self::m_TargetRT, Stored)
        .Field("m_IsCircleMask", &Self::m_IsCircleMask, Stored)
        .Property("Duration", &Self::Duration, &Self::SetDuration)
        .Property("TargetRT", &Self::TargetRT, &Self::SetTargetRT)
        .Property("IsCircleMask", &Self::IsCircleMask, &Self::SetIsCircleMask)
        .Field("AutoTween", &Self::AutoTween, Stored | Script)
        .Field("IsBlockAll", &Self::IsBlockAll)
        .Method("PlayFocusAnimation", &Self::PlayFocusAnimation)
        .Method("IsRaycastLocationValid", &Self::IsRaycastLocationValid);
}

/*
 * Combines the groups at and above an object into one effect, and tells canvases and components
 * when a group changes. A group counts while it holds its role on the RectTransform, from OnEnable
 * to OnDisable. Setters act only on a real change.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/reflect/Type.h"
#include "engine/ui/canvas/Canvas.h"

namespace Vessa {

CanvasGroup::Effect CanvasGroup::EffectOn(Transform& transform) {
    Effect effect;
    for (const RectTransform& rect : RectsUpFrom(&transform)) {
        const CanvasGroup* group = rect.roles.group;
        if (!group) continue;
        // A group that ignores its parents still counts itself, so the walk ends after its values
        // are taken in.
        effect.alpha *= group->alpha_;
        effect.interactable &= group->interactable_;
        effect.blocksRaycasts &= group->blocksRaycasts;
        if (group->ignoreParentGroups_) break;
    }
    return effect;
}

void CanvasGroup::SetAlpha(float alpha) {
    // NaN fails the comparison and becomes 0. A fade redraws but sends no OnGroupChanged.
    if (Change(alpha_, alpha > 0 ? Math::Clamp01(alpha) : 0)) Canvas::InvalidateBelow(GetTransform());
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (Change(interactable_, interactable)) Announce();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (Change(ignoreParentGroups_, ignore)) Announce();
}

void CanvasGroup::OnEnable() {
    // The role comes first, so that whoever hears the announcement and calls EffectOn already
    // finds this group.
    TakeRole(&RectTransform::Roles::group);
    Announce();
}

void CanvasGroup::OnDisable() {
    LeaveRole(&RectTransform::Roles::group);
    Announce();
}

void CanvasGroup::Announce() {
    Canvas::InvalidateBelow(GetTransform());
    Broadcast(&UiComponent::OnGroupChanged);
}

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    using Self = CanvasGroup;
    type.Requires<RectTransform>()
        .Property("alpha", &Self::Alpha, &Self::SetAlpha, Stored | Script)
        .Property("interactable", &Self::IsInteractable, &Self::SetInteractable, Stored | Script)
        .Property("ignoreParentGroups", &Self::IgnoresParentGroups, &Self::SetIgnoreParentGroups, Stored | Script)
        .Field("blocksRaycasts", &Self::blocksRaycasts, Stored | Script);
}

}  // namespace Vessa

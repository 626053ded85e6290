#pragma once

#include "engine/ui/canvas/UiComponent.h"

namespace Vessa {

/// Fades, disables or lets the pointer through everything at and below its object.
class CanvasGroup : public UiComponent {
public:
    /// What all the groups at and above an object come to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(Transform& transform);

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IgnoresParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore);

    bool blocksRaycasts = true;

    static void Describe(Type<CanvasGroup>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Announce();

    float alpha_ = 1;
    bool interactable_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Vessa

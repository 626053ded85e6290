/*
 * Adjusts engine layouts for particular screens: a reward grid picks its alignment by its number
 * of children, a list template is hidden at the start, and child layout components are switched at
 * creation.
 */
#include "ui/layout/LayoutHelpers.h"

#include "engine/reflect/Type.h"
#include "engine/ui/layout/LayoutElement.h"

void RewardGridLayoutGroup::Arrange(int axis) {
    if (axis == 1) {
        // With a constraint of 4, three children are centred and five start at the left.
        const bool oneRow = std::ssize(ArrangedChildren()) <= ConstraintCount();
        // Set before the base class arranges, so that this pass already uses it.
        SetChildAlignment(oneRow ? Alignment::UpperCenter : Alignment::UpperLeft);
        if (scrollRect && scrollRect->content) scrollRect->SetVerticalNormalizedPosition(1);
    }
    GridLayoutGroup::Arrange(axis);
}

void UIWrapGroupSetting::OnStart() {
    if (ItemPrefab) ItemPrefab->Owner().SetActive(false);
}

void UIWrapGroupSetting::Describe(Type<UIWrapGroupSetting>& type) {
    type.Field("ItemPrefab", &UIWrapGroupSetting::ItemPrefab, Stored | Script);
}

void ArmorComponent::Describe(Type<ArmorComponent>& type) {
    type.Field("MaxHeight", &ArmorComponent::MaxHeight, Stored | Script)
        .Field("BottomHeight", &ArmorComponent::BottomHeight, Stored | Script);
}

void ArmorLayoutComponent::OnCreate() {
    // Works on a copy of the list, so that switching a component cannot disturb the loop. Only
    // direct children are reached, and both flags are false by default, which turns their
    // components off.
    for (const Ref<Transform>& child : std::vector(GetTransform().Children())) {
        if (const auto group = child->GetComponent<LayoutGroup>()) group->SetEnabled(layoutEnabled);
        if (const auto fitter = child->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(contentSizeFitterEnabled);
    }
}

void ArmorLayoutComponent::Describe(Type<ArmorLayoutComponent>& type) {
    type.Field("layoutEnabled", &ArmorLayoutComponent::layoutEnabled, Stored)
        .Field("contentSizeFitterEnabled", &ArmorLayoutComponent::contentSizeFitterEnabled, Stored);
}

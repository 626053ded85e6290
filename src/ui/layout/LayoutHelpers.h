#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/GridLayoutGroup.h"

/// A grid that centres a single row, and scrolls the view above it to the top whenever it is laid out.
class RewardGridLayoutGroup : public GridLayoutGroup {
public:
    void Arrange(int axis) override;

private:
    void OnCreate() override { scrollRect = GetComponentInParent<ScrollView>(); }

    Ref<ScrollView> scrollRect;
};

/// Holds the item template of a wrapping list for the scripts, and hides it.
class UIWrapGroupSetting : public Component {
public:
    Ref<RectTransform> ItemPrefab;

    static void Describe(Type<UIWrapGroupSetting>& type);

private:
    void OnStart() override;
};

/// Two heights for the scripts to read.
class ArmorComponent : public Component {
public:
    float MaxHeight = 520;
    float BottomHeight = 38;

    static void Describe(Type<ArmorComponent>& type);
};

/// Switches the layout groups and size fitters of its object's children, once.
class ArmorLayoutComponent : public Component {
public:
    bool layoutEnabled = false;
    bool contentSizeFitterEnabled = false;

    static void Describe(Type<ArmorLayoutComponent>& type);

private:
    void OnCreate() override;
};

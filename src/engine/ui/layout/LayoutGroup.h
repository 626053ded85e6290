#pragma once

#include "engine/text/TextStyle.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Vessa {

struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;

    /// At the left, or at the top.
    constexpr float Start(int axis) const { return static_cast<float>(axis == 0 ? left : top); }
    constexpr float Total(int axis) const { return Start(axis) + static_cast<float>(axis == 0 ? right : bottom); }

    constexpr bool operator==(const Padding&) const = default;
    static void Describe(Type<Padding>& type);
};

/// Places its object's children.
class LayoutGroup : public LayoutComponent, public ILayoutElement, public ILayoutController {
public:
    Padding GetPadding() const { return padding_; }
    void SetPadding(Padding padding) { ChangeLayout(padding_, padding); }
    Alignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment) { ChangeLayout(childAlignment_, alignment); }

    /// The active children with a rectangle that do not ignore the layout.
    std::vector<Ref<RectTransform>> ArrangedChildren() const;

    static void Describe(Type<LayoutGroup>& type);

protected:
    /// The group's size less its padding.
    float InnerSize(int axis) const;
    /// Where aligned content of that size begins, from the left or the top.
    float StartOffset(int axis, float contentSize) const;
    /// Anchors the child at the upper left, `offset` from the left or the top.
    static void Place(RectTransform& child, int axis, float offset, float size);

private:
    Padding padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
};

/// Puts the children one after the other. Along an axis on which it controls their size, each gets at least its
/// minimum, then its preferred size, then its share of what is left; along another each keeps the size that it has.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { ChangeLayout(spacing_, spacing); }

    LayoutSize Measure(int axis) override;
    void Arrange(int axis) override;

    static void Describe(Type<LinearLayoutGroup>& type);

protected:
    explicit LinearLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    using Flags = std::array<bool, 2>;

    template <Flags LinearLayoutGroup::*flags, int axis>
    static void DescribeFlag(Type<LinearLayoutGroup>& type, std::string_view name);

    LayoutSize MeasureChild(const RectTransform& child, int axis) const;
    void ArrangeAlong(int axis);
    void ArrangeAcross(int axis);

    int mainAxis_;
    float spacing_ = 0;
    Flags controlSize_ = {false, false};
    Flags forceExpand_ = {false, false};
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace Vessa

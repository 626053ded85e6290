#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/layout/LayoutGroup.h"

// Axis 0 is horizontal, axis 1 vertical.
namespace UI {

/// An object rather than a value, because scripts change it in place: `group.padding.left = 8`.
struct GroupPadding : Shared, Padding {
    GroupPadding() = default;
    GroupPadding(int left, int right, int top, int bottom) : Padding{left, right, top, bottom} {}

    static void Describe(Type<GroupPadding>& type);
};

/// Places its object's children when a script calls `Refresh`, and at no other time. It resizes none of them.
class ABSLayoutGroup : public UiComponent {
public:
    void Refresh();

    // The steps of a refresh, in order.
    /// Takes the active children that have a rectangle.
    virtual void CalculateChilds();
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual void SetCustomParams() {}

    GroupPadding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    /// Whether a child's scale counts towards its size.
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    /// Whether a child's size counts as 0.
    bool ignoreChildWidth = false;
    bool ignoreChildHeight = false;
    /// A background that a refresh gives the content's size, padding included; may be empty.
    Ref<RectTransform> Fitbg;

    /// The children that the last refresh laid out.
    const std::vector<Ref<RectTransform>>& rectChildren() const { return m_RectChildren; }

    static void Describe(Type<ABSLayoutGroup>& type);

protected:
    float GetAlignmentOnAxis(int axis) const { return AlignmentFactors(childAlignment)[axis]; }
    /// Where aligned content begins, from the left or the top.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float ChildSize(const RectTransform& child, int axis) const;
    float ChildScale(const RectTransform& child, int axis) const;
    /// Anchors the child at the upper left, `pos` from the left or the top.
    static void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scaleFactor);

    std::vector<Ref<RectTransform>> m_RectChildren;
    Vector2 m_TotalPreferredSize;
};

class QABSHorOrVerLayoutGroup : public ABSLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

    float spacing = 0;

    static void Describe(Type<QABSHorOrVerLayoutGroup>& type);

protected:
    explicit QABSHorOrVerLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

    int mainAxis_;
};

class QHorLayoutGroup : public QABSHorOrVerLayoutGroup {
public:
    QHorLayoutGroup() : QABSHorOrVerLayoutGroup(0) {}

    static void Describe(Type<QHorLayoutGroup>& type);
};

class QVerLayoutGroup : public QABSHorOrVerLayoutGroup {
public:
    QVerLayoutGroup() : QABSHorOrVerLayoutGroup(1) {}

    static void Describe(Type<QVerLayoutGroup>& type);
};

}  // namespace UI

/*
 * Lays out children in a row or a column on request. A refresh collects the children, measures
 * both axes and then places the children on both. The steps share `m_RectChildren` and
 * `m_TotalPreferredSize`, so a placing step called alone uses the last measurement. The row and
 * the column differ only in the main axis they pass to their common base.
 */
#include "ui/layout/QLayoutGroups.h"

#include <algorithm>

#include "engine/reflect/Type.h"

namespace UI {

void GroupPadding::Describe(Type<GroupPadding>& type) {
    type.Constructor<int, int, int, int>()
        .Field("left", &GroupPadding::left, Stored | Script)
        .Field("right", &GroupPadding::right, Stored | Script)
        .Field("top", &GroupPadding::top, Stored | Script)
        .Field("bottom", &GroupPadding::bottom, Stored | Script);
}

void ABSLayoutGroup::Refresh() {
    if (!IsActiveAndEnabled()) return;
    CalculateChilds();
    CalculateLayoutInputHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutHorizontal();
    SetLayoutVertical();
    SetCustomParams();
    // Comes last because the total is known only after both measuring steps.
    if (Fitbg) Fitbg->SetSize(m_TotalPreferredSize);
}

void ABSLayoutGroup::CalculateChilds() {
    m_RectChildren.clear();
    for (const Ref<Transform>& child : GetTransform().Children()) {
        RectTransform* rect = RectTransform::Of(child.Get());
        if (rect && rect->Owner().IsActiveInHierarchy()) m_RectChildren.emplace_back(rect);
    }
}

// With a size of 500, padding of 10 and 20, content of 300 and a factor of 0.5, the surplus is 170
// and the result 10 + 85 = 95. Content that is too large makes the surplus negative, so with a
// factor above 0 it begins before the padding.
float ABSLayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float surplus = GetRectTransform().Size()[axis] - padding.Total(axis) - requiredSpaceWithoutPadding;
    return padding.Start(axis) + surplus * GetAlignmentOnAxis(axis);
}

float ABSLayoutGroup::ChildSize(const RectTransform& child, int axis) const {
    return (axis == 0 ? ignoreChildWidth : ignoreChildHeight) ? 0 : child.SizeDelta()[axis];
}

float ABSLayoutGroup::ChildScale(const RectTransform& child, int axis) const {
    return (axis == 0 ? childScaleWidth : childScaleHeight) ? child.LocalScale()[axis] : 1;
}

void ABSLayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scaleFactor) {
    // With both anchors at one point, `SizeDelta` is the child's size, and the anchored position
    // runs from the parent's upper left corner to the child's pivot.
    child.SetAnchors({0, 1}, {0, 1});
    const float size = child.SizeDelta()[axis] * scaleFactor, pivot = child.Pivot()[axis];
    Vector2 position = child.AnchoredPosition();
    // The y axis points up, so distances from the top are negated. A `pos` of 10, a size of 40 and
    // a pivot of 0.25 give 20 horizontally and -40 vertically.
    position[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
    child.SetAnchoredPosition(position);
}

void ABSLayoutGroup::Describe(Type<ABSLayoutGroup>& type) {
    using Self = ABSLayoutGroup;
    // Hands out the group's own padding object, so that a script's change in place reaches the
    // group. The setter copies the values into that same object.
    const auto getPadding = [](Self& self) { return Ref(self.padding); };
    const auto setPadding = [](Self& self, const GroupPadding& other) { self.padding = other; };
    type.Requires<RectTransform>()
        .Property("padding", getPadding, setPadding, Stored | Script)
        .Field("childAlignment", &Self::childAlignment, Stored | Script)
        .Field("childScaleWidth", &Self::childScaleWidth, Stored | Script)
        .Field("childScaleHeight", &Self::childScaleHeight, Stored | Script)
        .Field("ignoreChildWidth", &Self::ignoreChildWidth, Stored | Script)
        .Field("ignoreChildHeight", &Self::ignoreChildHeight, Stored | Script)
        .Field("Fitbg", &Self::Fitbg, Stored | Script)
        .Property("rectChildren", &Self::rectChildren)
        .Method("Refresh", &Self::Refresh)
        .Method("CalculateChilds", &Self::CalculateChilds)
        .Method("CalculateLayoutInputHorizontal", &Self::CalculateLayoutInputHorizontal)
        .Method("CalculateLayoutInputVertical", &Self::CalculateLayoutInputVertical)
        .Method("SetLayoutHorizontal", &Self::SetLayoutHorizontal)
        .Method("SetLayoutVertical", &Self::SetLayoutVertical)
        .Method("SetCustomParams", &Self::SetCustomParams);
}

void QABSHorOrVerLayoutGroup::CalcAlongAxis(int axis) {
    // Scripts can call the steps one by one, so a child may have been destroyed since it was
    // collected.
    std::erase_if(m_RectChildren, [](const Ref<RectTransform>& child) { return !child; });
    float content = 0;
    for (const Ref<RectTransform>& child : m_RectChildren) {
        const float size = ChildSize(*child, axis) * ChildScale(*child, axis);
        // Sizes of 100 and 50 with a spacing of 10 come to 160 along the main axis, once the last
        // spacing is taken off, and to 100 across it.
        content = axis == mainAxis_ ? content + size + spacing : std::max(content, size);
    }
    // An empty group has no spacing to take off, and would otherwise get a negative content size.
    if (axis == mainAxis_ && !m_RectChildren.empty()) content -= spacing;
    m_TotalPreferredSize[axis] = padding.Total(axis) + content;
}

void QABSHorOrVerLayoutGroup::SetChildrenAlongAxis(int axis) {
    // The padding is taken off because `GetStartOffset` adds it again.
    float next = GetStartOffset(axis, m_TotalPreferredSize[axis] - padding.Total(axis));
    for (const Ref<RectTransform>& child : std::vector(m_RectChildren)) {
        if (!child) continue;
        const float size = ChildSize(*child, axis), scale = ChildScale(*child, axis);
        // Along the main axis the children follow one another; across it each is aligned by
        // itself.
        const float slot = axis == mainAxis_ ? next : GetStartOffset(axis, size * scale);
        // The added term is 0 unless the child's size is ignored. Then, at scale 1, a width of 80
        // and a factor of 0.5 shift the child by -40, which centres it on its empty slot.
        SetChildAlongAxisWithScale(*child, axis, slot + GetAlignmentOnAxis(axis) * (size - child->SizeDelta()[axis]),
                                   scale);
        next += size * scale + spacing;
    }
}

void QABSHorOrVerLayoutGroup::Describe(Type<QABSHorOrVerLayoutGroup>& type) {
    type.Field("spacing", &QABSHorOrVerLayoutGroup::spacing, Stored | Script);
}

void QHorLayoutGroup::Describe(Type<QHorLayoutGroup>& type) {
    type.Exposed();
}

void QVerLayoutGroup::Describe(Type<QVerLayoutGroup>& type) {
    type.Exposed();
}

}  // namespace UI

/*
 * Measures and places the children of a layout group. The base class picks the children that take
 * part, and turns offsets from the upper left into anchored positions. The linear group sums its
 * children's wishes along its main axis and takes the largest across it; when arranging, it
 * measures them again and shares out the size that its rectangle has by then. Measuring and
 * arranging both go through MeasureChild, so they agree on what a child wants.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/ui/layout/LayoutElement.h"

namespace Vessa {

void Padding::Describe(Type<Padding>& type) {
    type.Constructor<int, int, int, int>()
        .Field("left", &Padding::left, Stored | Script)
        .Field("right", &Padding::right, Stored | Script)
        .Field("top", &Padding::top, Stored | Script)
        .Field("bottom", &Padding::bottom, Stored | Script);
}

std::vector<Ref<RectTransform>> LayoutGroup::ArrangedChildren() const {
    std::vector<Ref<RectTransform>> children;
    for (const Ref<Transform>& child : GetTransform().Children()) {
        RectTransform* rect = RectTransform::Of(child.Get());
        if (!rect || !rect->Owner().IsActiveInHierarchy()) continue;
        // An ignore flag counts only while its element is enabled; a child without a LayoutElement
        // always takes part.
        const Ref<LayoutElement> element = rect->GetComponent<LayoutElement>();
        if (!element || !element->IsEnabled() || !element->IgnoresLayout()) children.emplace_back(rect);
    }
    return children;
}

float LayoutGroup::InnerSize(int axis) const {
    return GetRectTransform().Size()[axis] - padding_.Total(axis);
}

float LayoutGroup::StartOffset(int axis, float contentSize) const {
    // With padding of 10, an inner size of 200, content of 80 and a factor of 0.5, the content
    // begins at 10 + 120 * 0.5 = 70. Content that is too large makes the difference negative and
    // sticks out according to the same factor.
    return padding_.Start(axis) + (InnerSize(axis) - contentSize) * AlignmentFactors(childAlignment_)[axis];
}

void LayoutGroup::Place(RectTransform& child, int axis, float offset, float size) {
    // The anchors come first, because the position read and written below is relative to them.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSize(axis, size);
    Vector2 position = child.AnchoredPosition();
    // The position is that of the pivot, and y grows upwards while offsets grow downwards. An
    // offset of 20 with a size of 50 and a pivot at 0.5 gives y = -20 - 25 = -45. The other axis
    // keeps its value.
    position[axis] = axis == 0 ? offset + size * child.Pivot().x : -offset - size * (1 - child.Pivot().y);
    child.SetAnchoredPosition(position);
}

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    using Self = LayoutGroup;
    type.Requires<RectTransform>()
        .Property("padding", &Self::GetPadding, &Self::SetPadding, Stored | Script)
        .Property("childAlignment", &Self::ChildAlignment, &Self::SetChildAlignment, Stored | Script);
}

LayoutSize LinearLayoutGroup::MeasureChild(const RectTransform& child, int axis) const {
    const float own = child.Size()[axis];
    // A child whose size is not controlled has its own size as both minimum and preferred size, so
    // it can be neither squeezed nor stretched.
    LayoutSize size = controlSize_[axis] ? LayoutRebuilder::Measure(child, axis) : LayoutSize{own, own, 0};
    // Forced expansion gives a child at least one share of the surplus. If its size is not
    // controlled, only the slot around it grows.
    if (forceExpand_[axis]) size.flexible = std::max(size.flexible, 1.0f);
    return size;
}

LayoutSize LinearLayoutGroup::Measure(int axis) {
    const std::vector<Ref<RectTransform>> children = ArrangedChildren();
    const auto combine = [&](float& total, float value) {
        total = axis == mainAxis_ ? total + value : std::max(total, value);
    };
    LayoutSize total{0, 0, 0};
    for (const Ref<RectTransform>& child : children) {
        const LayoutSize size = MeasureChild(*child, axis);
        combine(total.min, size.min);
        combine(total.preferred, size.preferred);
        combine(total.flexible, size.flexible);
    }
    float gaps = GetPadding().Total(axis);
    // Three children have two gaps. The check for no children matters because the unsigned size
    // less 1 would wrap round to a huge number.
    if (axis == mainAxis_ && !children.empty()) gaps += spacing_ * static_cast<float>(children.size() - 1);
    return {total.min + gaps, total.preferred + gaps, total.flexible};
}

void LinearLayoutGroup::Arrange(int axis) {
    if (axis == mainAxis_) {
        ArrangeAlong(axis);
    } else {
        ArrangeAcross(axis);
    }
}

void LinearLayoutGroup::ArrangeAlong(int axis) {
    const LayoutSize total = Measure(axis);
    const float room = GetRectTransform().Size()[axis];
    // Every child moves the same fraction of the way from minimum to preferred: totals of 100 and
    // 200 in a room of 150 put each one halfway.
    const float towardPreferred = Math::InverseLerp(total.min, total.preferred, room);
    const float surplus = std::max(room - total.preferred, 0.0f);
    // Beyond the preferred total, a surplus of 60 over flexible values of 1 and 2 adds 20 and 40.
    const float perFlexible = total.flexible > 0 ? surplus / total.flexible : 0;
    const float factor = AlignmentFactors(ChildAlignment())[axis];

    // Flexible children use up the surplus themselves; without them the whole row is aligned
    // within it.
    float offset = GetPadding().Start(axis) + (total.flexible > 0 ? 0 : surplus * factor);
    for (const Ref<RectTransform>& child : ArrangedChildren()) {
        const LayoutSize wish = MeasureChild(*child, axis);
        const float slot = Math::Lerp(wish.min, wish.preferred, towardPreferred) + wish.flexible * perFlexible;
        const float size = controlSize_[axis] ? slot : wish.preferred;
        // The slot and the child differ only when the child's size is not controlled. It is then
        // aligned inside its slot.
        Place(*child, axis, offset + (slot - size) * factor, size);
        offset += slot + spacing_;
    }
}

void LinearLayoutGroup::ArrangeAcross(int axis) {
    for (const Ref<RectTransform>& child : ArrangedChildren()) {
        const LayoutSize wish = MeasureChild(*child, axis);
        // Across the main axis a controlled, flexible child fills the group, and others stop at
        // their preferred size. In an inner size of 200, a wish of 50 to 120 gives 120, or 200 if
        // flexible; in an inner size of 30 it gives 50 and overflows. The range is valid because a
        // measured preferred size is never below the minimum.
        const float largest = controlSize_[axis] && wish.flexible > 0 ? INFINITY : wish.preferred;
        const float size = Math::Clamp(InnerSize(axis), wish.min, largest);
        Place(*child, axis, StartOffset(axis, size), size);
    }
}

template <LinearLayoutGroup::Flags LinearLayoutGroup::*flags, int axis>
void LinearLayoutGroup::DescribeFlag(Type<LinearLayoutGroup>& type, std::string_view name) {
    // Both flag arrays are indexed by axis, so 0 is the width and 1 the height in the names
    // registered below.
    type.Property(
        name, [](LinearLayoutGroup& self) { return (self.*flags)[axis]; },
        [](LinearLayoutGroup& self, bool on) { self.ChangeLayout((self.*flags)[axis], on); }, Stored | Script);
}

void LinearLayoutGroup::Describe(Type<LinearLayoutGroup>& type) {
    using Self = LinearLayoutGroup;
    type.Property("spacing", &Self::Spacing, &Self::SetSpacing, Stored | Script);
    DescribeFlag<&Self::controlSize_, 0>(type, "childControlWidth");
    DescribeFlag<&Self::controlSize_, 1>(type, "childControlHeight");
    DescribeFlag<&Self::forceExpand_, 0>(type, "childForceExpandWidth");
    DescribeFlag<&Self::forceExpand_, 1>(type, "childForceExpandHeight");
}

}  // namespace Vessa

/*
 * Lets an object state its wanted sizes and lets another component apply them. LayoutElement only
 * answers with its stored numbers when it is measured. ContentSizeFitter asks LayoutRebuilder for
 * the combined answer of its own object's layout elements and sets the rectangle to it, one axis
 * at a time.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/reflect/Type.h"

namespace Vessa {

LayoutSize LayoutElement::Measure(int axis) {
    // The preferred sizes go through the virtual getters, so a subclass that computes them is
    // heard by layout as well as by scripts.
    if (axis == 0) return {width_.min, PreferredWidth(), width_.flexible};
    return {height_.min, PreferredHeight(), height_.flexible};
}

// The member pointers are template arguments, so the lambdas capture nothing. Writes go through
// ChangeLayout, as those of the ordinary setters do.
template <LayoutSize LayoutElement::*size, float LayoutSize::*value>
void LayoutElement::DescribeValue(Type<LayoutElement>& type, std::string_view name) {
    type.Property(
        name, [](LayoutElement& self) { return self.*size.*value; },
        [](LayoutElement& self, float wanted) { self.ChangeLayout(self.*size.*value, wanted); }, Stored | Script);
}

void LayoutElement::Describe(Type<LayoutElement>& type) {
    using Self = LayoutElement;
    type.Requires<RectTransform>()
        .Property("ignoreLayout", &Self::IgnoresLayout, &Self::SetIgnoreLayout, Stored | Script)
        .Property("layoutPriority", &Self::LayoutPriority, &Self::SetLayoutPriority, Stored | Script)
        .Property("preferredWidth", &Self::PreferredWidth, &Self::SetPreferredWidth, Stored | Script)
        .Property("preferredHeight", &Self::PreferredHeight, &Self::SetPreferredHeight, Stored | Script);
    DescribeValue<&Self::width_, &LayoutSize::min>(type, "minWidth");
    DescribeValue<&Self::height_, &LayoutSize::min>(type, "minHeight");
    DescribeValue<&Self::width_, &LayoutSize::flexible>(type, "flexibleWidth");
    DescribeValue<&Self::height_, &LayoutSize::flexible>(type, "flexibleHeight");
}

void ContentSizeFitter::Arrange(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    if (mode == FitMode::Unconstrained) return;
    // A layout group on the same object is measured too and reports its children's total. The
    // fitter therefore has to run after the children have their sizes, and before that group
    // divides up the room.
    const LayoutSize size = LayoutRebuilder::Measure(GetRectTransform(), axis);
    GetRectTransform().SetSize(axis, mode == FitMode::MinSize ? size.min : size.preferred);
}

void ContentSizeFitter::Describe(Type<ContentSizeFitter>& type) {
    using Self = ContentSizeFitter;
    type.Requires<RectTransform>()
        .Property("horizontalFit", &Self::HorizontalFit, &Self::SetHorizontalFit, Stored | Script)
        .Property("verticalFit", &Self::VerticalFit, &Self::SetVerticalFit, Stored | Script);
}

}  // namespace Vessa

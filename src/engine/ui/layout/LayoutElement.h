#pragma once

#include "engine/ui/layout/LayoutRebuilder.h"

namespace Vessa {

/// States the size that its object would like, above what the object's graphic says. A negative value states nothing.
class LayoutElement : public LayoutComponent, public ILayoutElement {
public:
    LayoutSize Measure(int axis) override;
    int LayoutPriority() const override { return priority_; }
    virtual void SetLayoutPriority(int priority) { ChangeLayout(priority_, priority); }

    virtual float PreferredWidth() { return width_.preferred; }
    virtual float PreferredHeight() { return height_.preferred; }
    void SetPreferredWidth(float width) { ChangeLayout(width_.preferred, width); }
    void SetPreferredHeight(float height) { ChangeLayout(height_.preferred, height); }

    /// The parent's layout group leaves the object alone.
    bool IgnoresLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore) { ChangeLayout(ignoreLayout_, ignore); }

    static void Describe(Type<LayoutElement>& type);

private:
    template <LayoutSize LayoutElement::*size, float LayoutSize::*value>
    static void DescribeValue(Type<LayoutElement>& type, std::string_view name);

    LayoutSize width_;
    LayoutSize height_;
    int priority_ = 1;
    bool ignoreLayout_ = false;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Gives its object the size that the object's content asks for.
class ContentSizeFitter : public LayoutComponent, public ILayoutController {
public:
    FitMode HorizontalFit() const { return horizontal_; }
    FitMode VerticalFit() const { return vertical_; }
    void SetHorizontalFit(FitMode mode) { ChangeLayout(horizontal_, mode); }
    void SetVerticalFit(FitMode mode) { ChangeLayout(vertical_, mode); }

    void Arrange(int axis) override;

    static void Describe(Type<ContentSizeFitter>& type);

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace Vessa

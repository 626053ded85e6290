#pragma once

#include "engine/ui/canvas/UiComponent.h"

// Axis 0 is horizontal, axis 1 vertical. Widths are settled before heights, so a height may depend on the width.
namespace Vessa {

/// A negative value leaves the matter to the object's other elements.
struct LayoutSize {
    float min = -1;
    float preferred = -1;
    /// Its share of the room that is left when all have their preferred size.
    float flexible = -1;
};

/// A component that says what size its object would like.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    virtual LayoutSize Measure(int axis) = 0;
    /// For each value the highest priority wins, and among equals the largest value.
    virtual int LayoutPriority() const { return 0; }
};

/// A component that sizes its own object or, as a `LayoutGroup`, its children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;

    virtual void Arrange(int axis) = 0;
};

/// Runs the layout controllers that something has changed for, once a frame.
class LayoutRebuilder {
public:
    /// What the object's elements come to; no value is negative.
    static LayoutSize Measure(const RectTransform& rect, int axis);

    /// The size that the object would like, or what it controls, has changed.
    static void Mark(RectTransform& rect);
    /// Lays out the object and the controlled part of the hierarchy below it, at once.
    static void Rebuild(RectTransform& rect);
    /// False when there was nothing to do, or when a layout is running already.
    static bool RebuildMarked();

    static void Describe(Type<LayoutRebuilder>& type);
};

/// A component whose coming, going and moving in the hierarchy matter to the layout.
class LayoutComponent : public UiComponent {
public:
    void SetLayoutDirty();

protected:
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override { SetLayoutDirty(); }
    void OnParentChanged() override { SetLayoutDirty(); }

    template <class T>
    void ChangeLayout(T& member, const std::type_identity_t<T>& value) {
        if (Change(member, value)) SetLayoutDirty();
    }
};

}  // namespace Vessa

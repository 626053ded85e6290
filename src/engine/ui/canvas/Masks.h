#pragma once

#include "engine/ui/canvas/UiComponent.h"

namespace Vessa {

/// A component that can be registered with a `RectMask`.
class IClippable {
public:
    virtual ~IClippable() = default;

    /// In the space of the root canvas. Not `valid` when the masks leave nothing to see.
    virtual void SetClipRect(const Rect& rect, bool valid) = 0;
    /// The component has been taken off its mask.
    virtual void ClearClipRect() {}
    /// A mask above it came or went.
    virtual void RecalculateClipping() {}
};

/// Cuts the graphics below it to its rectangle, whatever their material and at no cost in draw calls. It does not reach
/// into a canvas that overrides sorting.
class RectMask : public UiComponent {
public:
    /// The enabled mask above the object that reaches it; empty when there is none.
    static Ref<RectMask> Above(Transform& transform);

    /// In the space of the root canvas: what it and the masks that reach it leave open.
    Rect ClipRect() const;

    /// For what the mask does not reach by itself. `clippable` implements `IClippable`, and is told the rectangle
    /// before the next frame is drawn and whenever that changes.
    void AddClippable(const Ref<Component>& clippable);
    void RemoveClippable(const Ref<Component>& clippable);
    /// The canvases call this once a frame.
    static void UpdateClippables();

    void OnRectChanged() override;

    static void Describe(Type<RectMask>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformMoved() override;

private:
    void Announce() const;
    void TellClippables();

    std::vector<Ref<Component>> clippables_;
    /// What they were last told, and where the root canvas was then.
    std::optional<std::pair<Rect, Matrix4x4>> told_;
};

/// Shows the graphics below it only where its own graphic is not transparent. It costs two draw calls, and does not
/// reach into a canvas that overrides sorting.
class StencilMask : public UiComponent {
public:
    bool ShowsMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show);

    static void Describe(Type<StencilMask>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace Vessa

#pragma once

#include "engine/Vocabulary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sorting.h"
#include "engine/ui/canvas/Canvas.h"

/// Puts a part of a screen on a canvas of its own, `m_Depth` above the canvas around it. It acts only when a script
/// calls it.
class DepthCanvas : public Component {
public:
    int m_Depth = 0;
    Ref<Canvas> m_Canvas;

    static void Describe(Type<DepthCanvas>& type);

protected:
    /// Added when the object has none.
    Canvas& OwnCanvas();
    void SortAboveOuterCanvas();
};

/// Each `UIEffectDepth` below it keeps its own distance from the canvas.
class UIEffectGroupDepth : public DepthCanvas {
public:
    void ResetDepth();
    /// Counts from `baseorder` in place of the outer canvas's order.
    void ResetViewDepth(int baseorder);
    void ResetRenderDepth();

    static void Describe(Type<UIEffectGroupDepth>& type);
};

/// Every sorting group below it takes the canvas's order.
class UIEffectSortingGroupDepth : public DepthCanvas {
public:
    void ResetDepth();
    void ResetRenderDepth();

    static void Describe(Type<UIEffectSortingGroupDepth>& type);
};

/// Keeps its object's sorting group, or else its canvas, `m_Depth` above the nearest `UIEffectGroupDepth`.
class UIEffectDepth : public UiComponent {
public:
    void ResetRenderDepth() const;

    int m_Depth = 0;

    static void Describe(Type<UIEffectDepth>& type);

private:
    void OnCreate() override;
    void OnEnable() override { ResetRenderDepth(); }
    void OnParentChanged() override { ResetRenderDepth(); }

    Ref<SortingGroup> rd;
    Ref<Canvas> rdCanvas;
};

/// Keeps a mesh renderer `m_Depth` + 1 above the nearest canvas, from a moment after it is enabled.
class SpineDepth : public Component {
public:
    void ResetDepth();

    int m_Depth = 0;
    /// The object's own unless another is set.
    Ref<MeshRenderer> meshRender;

    static void Describe(Type<SpineDepth>& type);

private:
    void OnEnable() override;
    void OnFrame() override;

    double checkedTime = 0;
};

#pragma once

#include "engine/ui/canvas/UiComponent.h"
#include "engine/ui/events/PointerHandlers.h"
#include "ui/pointer/RectDrag.h"

/// A rectangle that a gesture works on. Without one, the gesture does nothing.
class DragBaseItem : public Shared {
public:
    void ResetPos() const;

    int dragSpeed = 1;
    Ref<RectTransform> rt;

    static void Describe(Type<DragBaseItem>& type);
};

/// Moves by a tenth of `dragSpeed` for each pixel of the pointer, and keeps covering its parent.
class DragRectInfo : public DragBaseItem {
public:
    DragRectInfo() = default;
    DragRectInfo(int speed, const Ref<RectTransform>& rect);

    void BeginDrag(Vector2 pointer);
    void Drag(Vector2 pointer);
    void EndDrag();

    /// The last move met an edge.
    bool isborder = false;

    static void Describe(Type<DragRectInfo>& type);

private:
    RectDrag drag_;
};

/// Grows by 1 for every `dragSpeed` pixels that two fingers move apart.
class Scaleinfo : public DragBaseItem {
public:
    /// A step that would leave the limits on any axis is refused whole.
    void UpdateZoom(float offset);

    float m_maxScale = 5;
    float minScale = 1;
    /// The last step was refused.
    bool isboder = false;
    Callback<void(Vector3)> ScaleChangeCallback;

    static void Describe(Type<Scaleinfo>& type);
};

/// The companions that move, and that zoom, with a main picture.
class DragRectInfoAsset : public Shared {
public:
    // Each entry of `batchs` in turn.
    void BeginDrag(Vector2 pointer) const;
    void Drag(Vector2 pointer) const;
    void EndDrag() const;
    /// Puts every companion back at the origin, at a scale of one.
    void ResetPos() const;
    void updateZoomScale(float offset) const;

    std::vector<Ref<DragRectInfo>> batchs;
    std::vector<Ref<Scaleinfo>> scalebatchs;

    static void Describe(Type<DragRectInfoAsset>& type);
};

/// Pans a large picture with one finger and zooms it with two. The companions follow only the steps that the picture
/// takes in full.
class DragMoveScrollView : public UiComponent, public IDragHandler {
public:
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    /// Tells the scripts when the scale falls below `criticalvalue` on any axis, and when it comes back.
    void OnActionScaleChange(Vector3 scale);

    /// Templates store these two; nothing reads them.
    bool canmove = true;
    bool canSccale = true;
    Ref<DragRectInfoAsset> dragasset = New<DragRectInfoAsset>();
    Ref<DragRectInfo> maindrag = New<DragRectInfo>();
    Ref<Scaleinfo> mainScale = New<Scaleinfo>();
    Vector3 criticalvalue = Vector3::one;

    static void Describe(Type<DragMoveScrollView>& type);

private:
    void OnEnable() override;
    void OnDisable() override { mainScale->ScaleChangeCallback = nullptr; }
    void OnFrame() override;

    bool ishide = false;
    /// Between the two fingers, in the last frame of a pinch.
    float pinchSpan_ = 0;
    int touchNum = 0;
};

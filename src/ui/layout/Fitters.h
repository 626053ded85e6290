#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/layout/LayoutRebuilder.h"

/// Makes its object's canvas scaler match the height on a screen wider than the design, and else the width.
class CanvasAdapter : public UiComponent {
public:
    void Adapter();

    static void Describe(Type<CanvasAdapter>& type);

private:
    void OnCreate() override { canvasScaler = GetComponent<CanvasScaler>(); }
    void OnEnable() override;

    Vector2 designResolution;
    Ref<CanvasScaler> canvasScaler;
};

/// Keeps its rectangle's height and gives it the shape of the screen.
class AspectImage : public UiComponent {
private:
    void OnCreate() override;
    void OnEnable() override { GetRectTransform().SetSize({oldsize.y / aspectRatio, oldsize.y}); }

    Vector2 oldsize;
    /// The screen's height over its width.
    float aspectRatio = 1;
};

/// Sizes a background so that it covers its parent, in the shape of its texture.
class BagImageFitter : public UiComponent {
public:
    void OnRectChanged() override { UpdateRect(); }

private:
    void OnEnable() override { UpdateRect(); }
    /// By now the parent has its size.
    void OnStart() override { UpdateRect(); }

    void UpdateRect();

    bool updating_ = false;
};

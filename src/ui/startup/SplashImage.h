#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/canvas/RectTransform.h"

/// Keeps a picture as wide as its parent, at its own aspect ratio.
class SplashImage : public Component {
public:
    /// The picture's own; only the ratio counts.
    Vector2 size;
    Ref<RectTransform> parentRectTransform;
    Ref<RectTransform> rectTransform;

    static void Describe(Type<SplashImage>& type);

private:
    void OnCreate() override;
    void OnFrame() override { SpanParent(); }

    void SpanParent();
};

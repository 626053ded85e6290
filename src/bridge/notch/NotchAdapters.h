#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class RectTransform;
}

/// Insets its panel by the safe-area padding.
class NotchAdapter : public Component {
public:
    /// Runs at the start; call it again when the padding has changed.
    void OnOrientationChanged();

    static void Describe(Type<NotchAdapter>& type);

    bool Horizontal = true;
    /// Off, the upper right corner is left alone.
    bool RightOffset = true;
    bool Vertical = false;

protected:
    void OnStart() override { OnOrientationChanged(); }
};

/// Paints black bars over what its inset panel leaves open on either side.
class MaskAdapter : public Component {
public:
    /// As deep as the notch.
    void CreateNotchMask();
    /// Makes or resizes the bars. A depth of 0 or less changes nothing.
    void CreateNotchMask(float x);

    static void Describe(Type<MaskAdapter>& type);

protected:
    void OnStart() override;

private:
    Sequence MaskOnceMeasured();
    /// `side` is 0 for the left edge and 1 for the right.
    void PlaceBar(Ref<RectTransform>& bar, const char* name, float side, float depth);

    Ref<RectTransform> leftRtf;
    Ref<RectTransform> rightRtf;
};

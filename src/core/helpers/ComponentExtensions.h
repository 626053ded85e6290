#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/canvas/RectTransform.h"

class ComponentExtensions {
public:
    /// Empty for a component on a plain transform.
    static Ref<RectTransform> rectTransform(Component& component) { return component.GetComponent<RectTransform>(); }

    /// From the range `from1` to `to1` into the range `from2` to `to2`, unclamped.
    static constexpr float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }
};

#pragma once

#include "engine/Vocabulary.h"
#include "engine/render/Material.h"

// Each hands out one shared material for all requests that are alike, and the graphics' default material when its
// shader is missing. Clearing a cache leaves the materials to those who have them.

class UIGrayUtil {
public:
    static constexpr std::string_view GRAY_SHADER_NAME = "UI/Gray";
    /// Saturations are rounded up to a multiple of this.
    static inline float Similarity = 0.05f;

    static Ref<Material> GetMat(bool gray, float saturation);
    static void ClearCache();

    static void Describe(Type<UIGrayUtil>& type);
};

class UIOutLineExUtil {
public:
    static constexpr std::string_view SHADER_NAME = "UI/OutlineEx";
    /// Saturations are rounded up to a multiple of this, and colours within a fifth of it count as the same.
    static inline float Similarity = 0.05f;

    static Ref<Material> GetMat(bool gray, float saturation, Color color, int width);
    static void ClearCache();

    static void Describe(Type<UIOutLineExUtil>& type);
};

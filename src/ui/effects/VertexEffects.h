#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/graphics/Graphic.h"

/// Replaces a graphic's colours by a gradient from its lowest vertex to its highest.
class TextGradient : public MeshEffect {
public:
    void ModifyMesh(UiMesh& mesh) override;

    Color32 topColor{255, 255, 255, 255};
    Color32 bottomColor{0, 0, 0, 255};
    /// The share of the height at which the two are mixed evenly. Exactly 0 gives the bottom colour alone, and exactly
    /// 1 the top colour.
    float center = 0.5f;

    static void Describe(Type<TextGradient>& type);

private:
    Color32 ColorAt(float height) const;
};

/// Moves the characters of each line apart. A line that begins to the right of the one above counts as part of it.
class TextSpacing : public MeshEffect {
public:
    void ModifyMesh(UiMesh& mesh) override;

    float wordSpacing = 0;

    static void Describe(Type<TextSpacing>& type);
};

/// Mirrors a graphic about the middle of its rectangle.
class UIFlippable : public MeshEffect {
public:
    void ModifyMesh(UiMesh& mesh) override;

    bool m_Horizontal = false;
    bool m_Veritical = false;

    static void Describe(Type<UIFlippable>& type);
};

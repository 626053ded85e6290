#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/graphics/Graphic.h"

namespace Ravo {

/// Draws a moved copy of a graphic, in one colour, behind it.
class Shadow : public MeshEffect {
public:
    static constexpr float kMaxEffectDistance = 600;

    Color EffectColor() const { return m_EffectColor; }
    void SetEffectColor(Color color);
    Vector2 EffectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(Vector2 distance);
    /// Whether the shadow fades with the graphic.
    bool UsesGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(UiMesh& mesh) override;

    static void Describe(Type<Shadow>& type);

protected:
    /// Appends a copy of the vertices from `start` on, and turns the originals into their shadow.
    void ApplyShadow(std::vector<UiVertex>& vertices, std::size_t start, Vector2 offset) const;

private:
    Color m_EffectColor{0, 0, 0, 0.5f};
    Vector2 m_EffectDistance{1, -1};
    bool m_UseGraphicAlpha = true;
};

/// The base of effects that work on the whole triangle list.
class ModifiedShadow : public Shadow {
public:
    void ModifyMesh(UiMesh& mesh) override;
    virtual void ModifyVertices(std::vector<UiVertex>& /*vertices*/) {}
};

/// Outlines a label with ten shadows. It needs no shader of its own, and so suits an emoji text.
class OutlineExEmoji : public ModifiedShadow {
public:
    void ModifyVertices(std::vector<UiVertex>& vertices) override;

    float effectwidth = 0.5f;

    /// Fixed: a template that sets one only has the outline rebuilt.
    static constexpr int m_circleCount = 1, m_firstSample = 10, m_sampleIncrement = 2;
    int circleCount() const { return m_circleCount; }
    int firstSample() const { return m_firstSample; }
    int sampleIncrement() const { return m_sampleIncrement; }
    void SetFixedSetting(int /*ignored*/) { SetVerticesDirty(); }

    static void Describe(Type<OutlineExEmoji>& type);
};

}  // namespace Ravo

/*
 * Makes shadows and outlines by duplicating a mesh's triangles. `ApplyShadow` recolours and moves
 * the vertices already in the list and appends untouched copies, which are drawn later and so lie
 * on top. `Shadow` does this once, while `OutlineExEmoji` repeats it around a circle, each pass
 * starting at the copies that the last one appended. The setters request a rebuild when a value
 * changes.
 */
#include "ui/effects/Shadow.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/ui/graphics/Text.h"
#include "ui/effects/EditTriangles.h"

namespace Ravo {
namespace {

constexpr int kOutlineDirections = 10;
/// The outline of a larger font grows with it.
constexpr float kOutlineFontSize = 38;
constexpr float kLeastOutlineRadius = 1.3f;

}  // namespace

void Shadow::SetEffectColor(Color color) {
    if (Change(m_EffectColor, color)) SetVerticesDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    const Vector2 limit = Vector2::one * kMaxEffectDistance;
    // The distance is clamped on each axis before the comparison, so with 600 held, a request for
    // 700 changes nothing.
    if (Change(m_EffectDistance, Min(Max(distance, -limit), limit))) SetVerticesDirty();
}

void Shadow::SetUseGraphicAlpha(bool use) {
    if (Change(m_UseGraphicAlpha, use)) SetVerticesDirty();
}

void Shadow::ModifyMesh(UiMesh& mesh) {
    EditTriangles(mesh, [&](std::vector<UiVertex>& list) { ApplyShadow(list, 0, m_EffectDistance); });
}

void Shadow::ApplyShadow(std::vector<UiVertex>& vertices, std::size_t start, Vector2 offset) const {
    const Color32 color = Color32::From(m_EffectColor);
    // The end is fixed beforehand because the list grows in the loop.
    for (std::size_t i = start, end = vertices.size(); i < end; ++i) {
        const UiVertex original = vertices[i];
        vertices.push_back(original);
        // This reference must be taken after the append, which may move the vertices in memory.
        UiVertex& shadow = vertices[i];
        shadow.position += Vector3::From(offset);
        shadow.color = color;
        // An alpha of 128 over a vertex alpha of 100 gives 50.
        if (m_UseGraphicAlpha) shadow.color.a = static_cast<std::uint8_t>(color.a * original.color.a / 255);
    }
}

void Shadow::Describe(Type<Shadow>& type) {
    type.Property("m_EffectColor", &Shadow::EffectColor, &Shadow::SetEffectColor, Stored)
        .Property("m_EffectDistance", &Shadow::EffectDistance, &Shadow::SetEffectDistance, Stored)
        .Property("m_UseGraphicAlpha", &Shadow::UsesGraphicAlpha, &Shadow::SetUseGraphicAlpha, Stored);
}

void ModifiedShadow::ModifyMesh(UiMesh& mesh) {
    EditTriangles(mesh, [&](std::vector<UiVertex>& list) { ModifyVertices(list); });
}

void OutlineExEmoji::ModifyVertices(std::vector<UiVertex>& vertices) {
    const Ref<Text> text = GetComponent<Text>();
    if (!text) return;
    const std::size_t count = vertices.size();
    // Six vertices end as 66: ten shadows and the label itself.
    vertices.reserve((kOutlineDirections + 1) * count);
    const float scale = std::max(static_cast<float>(text->FontSize()) / kOutlineFontSize, 1.0f);
    // With the default width of 0.5, font size 76 gives scale 2 and radius 3.6. Sizes up to 38
    // give 1.8.
    const float radius = scale * (effectwidth + kLeastOutlineRadius);
    for (int k = 0; k < kOutlineDirections; ++k) {
        // The half step puts the directions at 18, 54 and so on up to 342 degrees.
        const float angle = (static_cast<float>(k) + 0.5f) * 2 * Math::kPi / kOutlineDirections;
        ApplyShadow(vertices, k * count, Vector2{std::cos(angle), -std::sin(angle)} * radius);
    }
}

void OutlineExEmoji::Describe(Type<OutlineExEmoji>& type) {
    type.Field("effectwidth", &OutlineExEmoji::effectwidth, Stored)
        .Property("circleCount", &OutlineExEmoji::circleCount, &OutlineExEmoji::SetFixedSetting, Stored)
        .Property("firstSample", &OutlineExEmoji::firstSample, &OutlineExEmoji::SetFixedSetting, Stored)
        .Property("sampleIncrement", &OutlineExEmoji::sampleIncrement, &OutlineExEmoji::SetFixedSetting, Stored);
}

}  // namespace Ravo

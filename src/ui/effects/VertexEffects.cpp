/*
 * Changes vertices in place for three independent effects: a vertical gradient, letter spacing and
 * mirroring. The gradient and the mirror treat each vertex by itself, whereas spacing needs whole
 * characters and so works on the expanded triangle list.
 */
#include "ui/effects/VertexEffects.h"

#include <algorithm>

#include "engine/reflect/Type.h"

namespace {

// Two triangles of three vertices.
constexpr std::size_t kVerticesInCharacter = 6;

Color32 Mix(Color32 from, Color32 to, float share) {
    const auto mix = [&](float a, float b) { return static_cast<std::uint8_t>(Math::ToInt(Math::Lerp(a, b, share))); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace

void TextGradient::ModifyMesh(UiMesh& mesh) {
    if (mesh.vertices.empty()) return;
    const auto [lowest, highest] =
        std::ranges::minmax(mesh.vertices, {}, [](const UiVertex& vertex) { return vertex.position.y; });
    for (UiVertex& vertex : mesh.vertices) {
        // The gradient replaces the vertex colour altogether, alpha included.
        vertex.color = ColorAt(Math::InverseLerp(lowest.position.y, highest.position.y, vertex.position.y));
    }
}

Color32 TextGradient::ColorAt(float height) const {
    if (center == 0) return bottomColor;
    // This also avoids dividing by zero below, where 1 - center would be 0.
    if (center == 1) return topColor;
    const Color32 middle = Mix(bottomColor, topColor, 0.5f);
    // With `center` at 0.25, height 0.125 lies halfway from bottom to middle, and 0.625 halfway
    // from middle to top.
    return height < center ? Mix(bottomColor, middle, height / center)
                           : Mix(middle, topColor, (height - center) / (1 - center));
}

void TextGradient::Describe(Type<TextGradient>& type) {
    type.Field("topColor", &TextGradient::topColor, Stored)
        .Field("bottomColor", &TextGradient::bottomColor, Stored)
        .Field("center", &TextGradient::center, Stored);
}

void TextSpacing::ModifyMesh(UiMesh& mesh) {
    if (wordSpacing == 0) return;
    std::vector<UiVertex> list = mesh.TriangleList();
    // Infinity makes the first character start a line.
    float lineStart = INFINITY, shift = 0;
    for (std::size_t first = 0; first + kVerticesInCharacter <= list.size(); first += kVerticesInCharacter) {
        const std::span character = std::span(list).subspan(first, kVerticesInCharacter);
        const float left =
            std::ranges::min(character, {}, [](const UiVertex& vertex) { return vertex.position.x; }).position.x;
        // `left` is read before the character moves, so the spacing does not affect where lines
        // are found. With a spacing of 2, left edges 0, 10, 20, 0 are shifted by 0, 2, 4, 0.
        if (left <= lineStart) {
            lineStart = left;
            shift = 0;
        }
        for (UiVertex& vertex : character) vertex.position.x += shift;
        shift += wordSpacing;
    }
    mesh.SetTriangleList(std::move(list));
}

void TextSpacing::Describe(Type<TextSpacing>& type) {
    type.Field("wordSpacing", &TextSpacing::wordSpacing, Stored);
}

void UIFlippable::ModifyMesh(UiMesh& mesh) {
    const Vector2 center = GetRectTransform().GetRect().Center();
    for (UiVertex& vertex : mesh.vertices) {
        // About a centre of 50, a vertex at 20 goes to 80.
        if (m_Horizontal) vertex.position.x = 2 * center.x - vertex.position.x;
        if (m_Veritical) vertex.position.y = 2 * center.y - vertex.position.y;
    }
}

void UIFlippable::Describe(Type<UIFlippable>& type) {
    type.Field("m_Horizontal", &UIFlippable::m_Horizontal, Stored)
        .Field("m_Veritical", &UIFlippable::m_Veritical, Stored);
}

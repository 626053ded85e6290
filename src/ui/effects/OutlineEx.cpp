/*
 * Prepares a label's mesh and material for an outline that the shader draws. `ModifyMesh` moves
 * each triangle's corners outward and extends the texture coordinates to match, so that the glyph
 * keeps its size inside the larger quad. `Refresh` asks the canvas for the two extra channels that
 * carry the glyph's rectangle, sets the material and has the mesh rebuilt.
 */
#include "ui/effects/OutlineEx.h"

#include "engine/reflect/Type.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/effects/EditTriangles.h"
#include "ui/effects/EffectMaterials.h"
#include "ui/effects/GrayGraphic.h"

namespace {

struct Edge {
    Edge(const UiVertex& from, const UiVertex& to)
        : span((to.position - from.position).XY()), uvSpan(to.uv0 - from.uv0) {}

    float Flatness() const { return std::abs(span.Normalized().x); }
    /// How the texture coordinates change over a unit along it, in the rising direction of `axis`. A blank's quad has
    /// edges without length.
    Vector2 UvStep(int axis) const {
        const float length = span.Magnitude();
        // A side that runs from right to left, with span (-10, 0) and uvSpan (-0.1, 0), is divided
        // by -10 and gives (0.01, 0), the same as its opposite.
        return length > kTinyLength ? uvSpan / (span[axis] > 0 ? length : -length) : Vector2();
    }

    Vector2 span;
    Vector2 uvSpan;
};

// The sides are read from a-b and b-c, so the quad's diagonal must run from c to a. Both triangles
// of a quad have the same bounds, so their shared corners move alike.
void Widen(UiVertex& a, UiVertex& b, UiVertex& c, float width) {
    const Vector3 center =
        (Min(Min(a.position, b.position), c.position) + Max(Max(a.position, b.position), c.position)) / 2;
    const Vector2 uvMin = Min(Min(a.uv0, b.uv0), c.uv0), uvMax = Max(Max(a.uv0, b.uv0), c.uv0);
    // The edges are measured before any corner moves.
    Edge across(b, c), upward(a, b);
    if (upward.Flatness() > across.Flatness()) std::swap(across, upward);

    for (UiVertex* vertex : {&a, &b, &c}) {
        const Vector2 move{vertex->position.x > center.x ? width : -width,
                           vertex->position.y > center.y ? width : -width};
        vertex->position += Vector3::From(move);
        // At 0.01 per unit and width 2, the lower left corner moves by (-2, -2) and its
        // coordinates by (-0.02, -0.02).
        vertex->uv0 += across.UvStep(0) * move.x + upward.UvStep(1) * move.y;
        vertex->uv1 = uvMin;
        vertex->uv2 = uvMax;
    }
}

}  // namespace

void OutlineEx::ModifyMesh(UiMesh& mesh) {
    EditTriangles(mesh, [&](std::vector<UiVertex>& list) {
        for (std::size_t i = 0; i + 2 < list.size(); i += 3)
            Widen(list[i], list[i + 1], list[i + 2], static_cast<float>(OutlineWidth));
    });
}

void OutlineEx::ApplyMaterial() const {
    const Ref<Graphic> graphic = GetGraphic();
    if (!graphic) return;
    const Ref<GrayGraphic> state = GetComponent<GrayGraphic>();
    const bool gray = state && state->IsGray;
    graphic->SetMaterial(UIOutLineExUtil::GetMat(gray, gray ? state->GrayLevel : 0, OutlineColor, OutlineWidth));
}

void OutlineEx::Refresh() const {
    if (const Ref<Canvas> canvas = GetCanvas()) canvas->AddShaderChannels(Canvas::kTexCoord1 | Canvas::kTexCoord2);
    ApplyMaterial();
    SetVerticesDirty();
}

void OutlineEx::Describe(Type<OutlineEx>& type) {
    type.Field("OutlineColor", &OutlineEx::OutlineColor, Stored)
        .Field("OutlineWidth", &OutlineEx::OutlineWidth, Stored);
}

/*
 * Turns a text into a mesh of one quad per visible glyph and hands it to the renderer. CurrentMesh
 * lays the text out in pixels, scales the quads to object units and caches the mesh under the font
 * atlas generation it was built for. Drawing, bounds and enabling all go through it, so a property
 * change or a new atlas generation leads to a rebuild on next use.
 */
#include "engine/text/Text3D.h"

#include "engine/object/BuiltinAssets.h"
#include "engine/reflect/Type.h"
#include "engine/render/Mesh.h"

namespace Vessa {
namespace {

/// Every 3D text is generated at this size in pixels, and scaled.
constexpr int kGlyphSize = 48;

// The corners run clockwise seen from -z, and the two triangles share the diagonal from corner 0
// to 2. A second quad starts at vertex 4 and adds indices 4, 5, 6, 6, 7, 4.
void AddQuad(const GlyphQuad& quad, float scale, MeshData& mesh) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        mesh.positions.push_back(Vector3::From((quad.area.Min() + quad.area.Size() * corner) * scale));
        mesh.uvs[0].push_back(quad.uv.Min() + quad.uv.Size() * corner);
        mesh.colors.push_back(quad.color);
    }
    for (const std::uint32_t corner : {0, 1, 2, 2, 3, 0}) mesh.subMeshes[0].push_back(first + corner);
}

}  // namespace

const Mesh& Text3D::CurrentMesh() const {
    if (!mesh_) mesh_ = New<Mesh>();
    // An empty builtFor_ equals no generation, so resetting it is enough to force a rebuild.
    if (builtFor_ == Font::AtlasGeneration()) return *mesh_;

    // Font size 0.25 gives a scale of 0.25 / 48, so a box 2 units wide becomes 384 pixels. A scale
    // of zero or less skips the layout and leaves the mesh empty.
    const float scale = fontSize_ / kGlyphSize;
    const Vector2 extents = size_ / scale;
    TextGenerator generator;
    if (scale > 0 && std::isfinite(scale) && extents.IsFinite()) {
        generator.Populate(text_,
                           {.font = GetFont(),
                            .color = color_ * faceColor_,
                            .fontSize = kGlyphSize,
                            .fontStyle = fontStyle_,
                            .alignment = alignment_,
                            .horizontalOverflow = size_.x > 0 ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow,
                            .extents = extents,
                            .glyphKind = GlyphKind::DistanceField});
    }
    MeshData& data = mesh_->Edit();
    data.Clear();
    data.subMeshes.assign(1, {});
    for (const GlyphQuad& quad : generator.Quads()) AddQuad(quad, scale, data);
    // Read after the layout, since looking up glyphs can itself change the generation.
    builtFor_ = Font::AtlasGeneration();
    return *mesh_;
}

Bounds Text3D::GetBounds() const {
    return CurrentMesh().GetBounds().Transformed(GetTransform().LocalToWorld());
}

void Text3D::AddDraws(DrawList& draws) {
    static const PropertyId kMainTexture("_MainTex");
    values_ = PropertyBlock();
    // The draw takes the address of values_, which is why it is a member and not a local.
    values_.SetTexture(kMainTexture, GetFont()->GetTexture());
    draws.Add({&CurrentMesh(), SharedMaterial().Get(), &values_});
}

void Text3D::OnEnable() {
    if (!SharedMaterial()) SetSharedMaterial(BuiltinAssets::Load<Material>("Text3DMaterial"));
    Renderer::OnEnable();
    // Changes made while disabled only reset builtFor_; their mesh is built here, ahead of
    // drawing.
    CurrentMesh();
}

void Text3D::Describe(Type<Text3D>& type) {
    using Self = Text3D;
    type.Property("text", &Self::GetText, &Self::SetText, Stored | Script)
        .Property("color", &Self::GetColor, &Self::SetColor, Stored | Script)
        .Property("faceColor", &Self::FaceColor, &Self::SetFaceColor, Stored | Script)
        .Property("font", &Self::GetFont, &Self::SetFont, Stored | Script)
        .Property("fontSize", &Self::FontSize, &Self::SetFontSize, Stored | Script)
        .Property("fontStyle", &Self::GetFontStyle, &Self::SetFontStyle, Stored | Script)
        .Property("size", &Self::Size, &Self::SetSize, Stored | Script)
        .Property("alignment", &Self::GetAlignment, &Self::SetAlignment, Stored | Script)
        .Property("alpha", &Self::Alpha, &Self::SetAlpha);
}

}  // namespace Vessa

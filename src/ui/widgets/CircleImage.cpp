/*
 * Builds the mesh of a disc as a fan of triangles around a centre vertex, in place of the image's
 * usual rectangle. Each vertex takes its texture position from its place in the rectangle, so the
 * sprite is cut and not squeezed.
 */
#include "ui/widgets/CircleImage.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"

namespace {

// Bounds the mesh whatever `segments` says: at most 10,002 vertices, the centre and a ring of
// 10,001.
constexpr int kMostSegments = 10'000;
constexpr Color32 kDark{60, 60, 60, 255};

}  // namespace

void CircleImage::OnPopulateMesh(UiMesh& mesh) {
    const Rect area = GetRectTransform().GetRect();
    const int count = std::min(segments, kMostSegments);
    if (count <= 0 || area.width <= 0 || area.height <= 0) return;
    const Rect uv = ShownSprite() ? ShownSprite()->UvRect() : Rect();
    const auto add = [&](Vector2 fromCenter, Color32 color) {
        const Vector2 share{fromCenter.x / area.width, fromCenter.y / area.height};
        mesh.vertices.push_back({Vector3::From(area.Center() + fromCenter), color, uv.Center() + uv.Size() * share});
    };

    // The centre is shared by all the triangles, so it gets a grey between black at 0 and white at
    // 1.
    const auto grey = static_cast<std::uint8_t>(Math::ToInt(Math::Clamp01(showPercent) * 255));
    add({}, {grey, grey, grey, 255});
    const int filled = Math::ToInt(showPercent * static_cast<float>(count));
    // The ring's first point is added again at the end, and the last triangle closes on it. With
    // 100 segments and a share of 0.25, points 0 to 24 are coloured. The test for a full ring
    // colours that repeated point too.
    for (int i = 0; i <= count; ++i) {
        const float angle = static_cast<float>(i) * 2 * Math::kPi / static_cast<float>(count);
        add(Vector2{std::cos(angle), std::sin(angle)} * (area.width / 2),
            i < filled || filled == count ? Color32::From(GetColor()) : kDark);
    }
    // Vertex 0 is the centre, so the ring starts at 1.
    for (int i = 1; i <= count; ++i) mesh.AddTriangle(i, 0, i + 1);
}

void CircleImage::Describe(Type<CircleImage>& type) {
    type.Field("showPercent", &CircleImage::showPercent, Stored).Field("segments", &CircleImage::segments, Stored);
}

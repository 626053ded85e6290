#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace Vessa {

struct UiVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    /// These reach the shader on a canvas that passes the channel.
    Vector2 uv1;
    Vector2 uv2;
};

using UiQuad = std::array<UiVertex, 4>;

/// Its corners are top left, top right, bottom right, bottom left.
UiQuad MakeQuad(const Rect& area, const Rect& uv, Color32 color);

/// A graphic's triangles, in its own space. Both sides of a triangle are drawn.
struct UiMesh {
    std::vector<UiVertex> vertices;
    /// Three for each triangle.
    std::vector<std::uint32_t> indices;

    void Clear();
    void AddTriangle(int a, int b, int c);
    /// The triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const UiQuad& quad);
    void AddQuad(const Rect& area, const Rect& uv, Color32 color) { AddQuad(MakeQuad(area, uv, color)); }
    /// Adds the part of a convex polygon that lies inside `clip`.
    void AddClipped(std::span<const UiVertex> polygon, const Rect& clip);
    /// Adds a convex polygon.
    void AddFan(std::span<const UiVertex> polygon);

    /// Three vertices for each triangle, none shared.
    std::vector<UiVertex> TriangleList() const;
    void SetTriangleList(std::vector<UiVertex> list);
};

/// Cuts away the part of a convex polygon that lies on the side of the line through `point` that `normal` points from.
void CutPolygon(std::vector<UiVertex>& polygon, Vector2 point, Vector2 normal);

}  // namespace Vessa

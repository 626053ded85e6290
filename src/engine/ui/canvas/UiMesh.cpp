/*
 * Builds the vertex and index lists of a graphic. Shapes are appended as quads or fans whose
 * indices start from the vertices already there, so one mesh can hold many shapes. Clipping
 * settles what it can by the bounding box, and otherwise cuts the polygon by the four edges in
 * turn. The mesh can also be unrolled into plain vertex triples and rebuilt from them.
 */
#include "engine/ui/canvas/UiMesh.h"

#include <algorithm>
#include <numeric>

#include "engine/base/Error.h"

namespace Vessa {
namespace {

UiVertex Between(const UiVertex& a, const UiVertex& b, float t) {
    using Math::Lerp;
    return {Lerp(a.position, b.position, t), Color32::From(Lerp(a.color.ToColor(), b.color.ToColor(), t)),
            Lerp(a.uv0, b.uv0, t), Lerp(a.uv1, b.uv1, t), Lerp(a.uv2, b.uv2, t)};
}

}  // namespace

UiQuad MakeQuad(const Rect& area, const Rect& uv, Color32 color) {
    return {{{{area.x, area.YMax()}, color, {uv.x, uv.YMax()}},
             {{area.XMax(), area.YMax()}, color, uv.Max()},
             {{area.XMax(), area.y}, color, {uv.XMax(), uv.y}},
             {{area.x, area.y}, color, uv.Min()}}};
}

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
}

void UiMesh::AddTriangle(int a, int b, int c) {
    for (const int index : {a, b, c}) indices.push_back(static_cast<std::uint32_t>(index));
}

void UiMesh::AddQuad(const UiQuad& quad) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), quad.begin(), quad.end());
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void UiMesh::AddClipped(std::span<const UiVertex> polygon, const Rect& clip) {
    // Of a long text in a list, all but a few glyphs are wholly in or wholly out.
    Vector2 min{INFINITY, INFINITY}, max = -min;
    for (const UiVertex& vertex : polygon) {
        min = Min(min, vertex.position.XY());
        max = Max(max, vertex.position.XY());
    }
    // An empty polygon leaves the box inverted and is dropped here too.
    if (max.x < clip.x || max.y < clip.y || min.x > clip.XMax() || min.y > clip.YMax()) return;
    if (clip.Contains(min) && clip.Contains(max)) return AddFan(polygon);

    std::vector<UiVertex> inside(polygon.begin(), polygon.end());
    // Each normal points into the clip. A polygon cut down to nothing adds nothing.
    CutPolygon(inside, clip.Min(), {1, 0});
    CutPolygon(inside, clip.Min(), {0, 1});
    CutPolygon(inside, clip.Max(), {-1, 0});
    CutPolygon(inside, clip.Max(), {0, -1});
    AddFan(inside);
}

void UiMesh::AddFan(std::span<const UiVertex> polygon) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (int i = 2; i < std::ssize(polygon); ++i) AddTriangle(first, first + i - 1, first + i);
}

std::vector<UiVertex> UiMesh::TriangleList() const {
    std::vector<UiVertex> list;
    list.reserve(indices.size());
    for (const std::uint32_t index : indices) list.push_back(At(vertices, index));
    return list;
}

void UiMesh::SetTriangleList(std::vector<UiVertex> list) {
    vertices = std::move(list);
    // Only whole triangles get indices: 7 vertices give 6, and the seventh stays undrawn.
    indices.resize(vertices.size() / 3 * 3);
    std::iota(indices.begin(), indices.end(), 0u);
}

void CutPolygon(std::vector<UiVertex>& polygon, Vector2 point, Vector2 normal) {
    const auto depth = [&](const UiVertex& vertex) { return Dot(vertex.position.XY() - point, normal); };
    if (std::ranges::all_of(polygon, [&](const UiVertex& vertex) { return depth(vertex) >= 0; })) return;

    std::vector<UiVertex> kept;
    // A line that cuts a convex polygon removes at least one corner and adds at most two, so one
    // extra place is enough.
    kept.reserve(polygon.size() + 1);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const UiVertex& from = polygon[i];
        const UiVertex& to = polygon[(i + 1) % polygon.size()];
        const float a = depth(from), b = depth(to);
        if (a >= 0) kept.push_back(from);
        // Depths of 3 and -1 put the new corner at 3 / (3 + 1) = 0.75 of the way. A corner exactly
        // on the line has depth 0: it is kept above, and the strict test adds no second one.
        if (a * b < 0) kept.push_back(Between(from, to, a / (a - b)));
    }
    polygon = std::move(kept);
}

}  // namespace Vessa

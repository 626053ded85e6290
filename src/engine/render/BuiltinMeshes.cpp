/*
 * Builds simple shapes in code and registers a builder for each under its name. Parts are appended
 * as rows of vertices, and JoinGrid turns the newest rows into triangles, so it has to run before
 * the next part's vertices are added. Flat faces come from squares, round ones from an outline
 * turned around the y axis, and all parts of a shape share one sub-mesh.
 */
#include "engine/render/BuiltinMeshes.h"

#include "engine/object/BuiltinAssets.h"
#include "engine/render/Mesh.h"

namespace Vessa {
namespace {

constexpr int kSegments = 32;
/// From a pole to the equator.
constexpr int kRings = 8;
constexpr float kRadius = 0.5f;

void AddVertex(MeshData& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs[0].push_back(uv);
}

/// Joins the last vertices, which lie in rows from the bottom up, each from left to right as seen from the front.
void JoinGrid(MeshData& mesh, std::uint32_t columns, std::uint32_t rows) {
    mesh.subMeshes.resize(1);
    // Counted back from the end, so that earlier parts keep their triangles: for a cube's second
    // side, 8 vertices give 4.
    const std::uint32_t first = mesh.positions.size() - columns * rows;
    for (std::uint32_t row = 0; row + 1 < rows; ++row) {
        for (std::uint32_t column = 0; column + 1 < columns; ++column) {
            const std::uint32_t low = first + row * columns + column;
            const std::uint32_t high = low + columns;
            // A lone square gives 0, 2, 3 and 0, 3, 1, both clockwise as seen from the front.
            mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {low, high, high + 1, low, high + 1, low + 1});
        }
    }
}

void AddSquare(MeshData& mesh, Vector3 center, Vector3 normal, Vector3 up, float size = 1) {
    const Vector3 right = Cross(normal, up);
    for (const Vector2 uv : {Vector2{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        AddVertex(mesh, center + (right * (uv.x - 0.5f) + up * (uv.y - 0.5f)) * size, normal, uv);
    }
    JoinGrid(mesh, 2, 2);
}

/// A point of an outline that is turned around the y axis; x is the distance from that.
struct ProfilePoint {
    Vector2 position;
    Vector2 normal;
    float v = 0;
};

void AddTurned(MeshData& mesh, const std::vector<ProfilePoint>& profile) {
    for (const ProfilePoint& point : profile) {
        // One column more than there are segments: the last lies on the first but has u = 1, so
        // the texture does not run backwards across the seam.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float u = static_cast<float>(segment) / kSegments;
            const Vector3 outward = {-std::sin(u * 2 * Math::kPi), 0, std::cos(u * 2 * Math::kPi)};
            AddVertex(mesh, outward * point.position.x + Vector3::up * point.position.y,
                      outward * point.normal.x + Vector3::up * point.normal.y, {u, point.v});
        }
    }
    JoinGrid(mesh, kSegments + 1, profile.size());
}

/// Two half spheres with a straight piece between them.
MeshData Rounded(float straight) {
    const float length = straight + Math::kPi * kRadius;
    std::vector<ProfilePoint> profile;
    for (const int half : {-1, 1}) {
        // A sphere's halves share one equator row, which makes 9 + 8 = 17 rows. A capsule needs
        // both, at y = -0.5 and 0.5, to span its straight piece.
        for (int ring = half > 0 && straight == 0 ? 1 : 0; ring <= kRings; ++ring) {
            const float latitude = static_cast<float>(half < 0 ? ring - kRings : ring) / kRings * Math::kPi / 2;
            const Vector2 normal = {std::cos(latitude), std::sin(latitude)};
            const float lift = half * straight / 2;
            // v grows with the length along the outline. In a capsule that length is about 2.571,
            // so the lower equator gets 0.5 - 0.5 / 2.571, about 0.31.
            profile.push_back(
                {normal * kRadius + Vector2{0, lift}, normal, 0.5f + (latitude * kRadius + lift) / length});
        }
    }
    MeshData mesh;
    AddTurned(mesh, profile);
    return mesh;
}

MeshData Cylinder() {
    MeshData mesh;
    AddTurned(mesh, {{{0, -1}, {0, -1}}, {{kRadius, -1}, {0, -1}}});
    AddTurned(mesh, {{{kRadius, 1}, {0, 1}}, {{0, 1}, {0, 1}}});
    // Has to run before the side is added, whose uvs it would overwrite. Adding 0.5 maps the caps
    // to 0 to 1 because kRadius is 0.5.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        mesh.uvs[0][i] = {mesh.positions[i].x + 0.5f, mesh.positions[i].z + 0.5f};
    }
    AddTurned(mesh, {{{kRadius, -1}, {1, 0}, 0}, {{kRadius, 1}, {1, 0}, 1}});
    return mesh;
}

MeshData Cube() {
    MeshData mesh;
    for (const Vector3 side : {Vector3::back, Vector3::forward, Vector3::left, Vector3::right}) {
        AddSquare(mesh, side / 2, side, Vector3::up);
    }
    // With `up` along the normal, the cross product in AddSquare would be zero and the face would
    // collapse to a line.
    for (const Vector3 side : {Vector3::up, Vector3::down}) AddSquare(mesh, side / 2, side, Vector3::forward);
    return mesh;
}

MeshData Square(Vector3 normal, Vector3 up, float size) {
    MeshData mesh;
    AddSquare(mesh, {}, normal, up, size);
    return mesh;
}

}  // namespace

void AddBuiltinMeshes() {
    constexpr std::pair<const char*, MeshData (*)()> kMeshes[] = {
        {"Cube", Cube},
        {"Sphere", [] { return Rounded(0); }},
        {"Capsule", [] { return Rounded(1); }},
        {"Cylinder", Cylinder},
        {"Quad", [] { return Square(Vector3::back, Vector3::up, 1); }},
        {"Plane", [] { return Square(Vector3::up, Vector3::forward, 10); }},
    };
    for (const auto& entry : kMeshes) {
        // Captured by value, since kMeshes is gone once this function returns.
        BuiltinAssets::Add(entry.first, [entry] {
            auto mesh = New<Mesh>(entry.second());
            mesh->SetName(entry.first);
            return mesh;
        });
    }
}

}  // namespace Vessa

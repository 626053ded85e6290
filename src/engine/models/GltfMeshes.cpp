/*
 * Reads one glTF mesh into a single set of vertex lists, with a submesh and a material entry for
 * each primitive that forms triangles. For each of these, ReadMesh notes how many vertices there
 * are, has VertexReader append the new ones, and then has ReadTriangles move the primitive's own
 * indices up by the earlier count. A list that is in use is kept as long as the positions, and one
 * that no primitive has needed stays empty.
 */
#include <algorithm>
#include <numeric>

#include <tiny_gltf.h>

#include "engine/base/Format.h"
#include "engine/models/Gltf.h"

namespace Vessa::Gltf {
namespace {

constexpr std::size_t kBonesPerVertex = 4;

/// Appends one primitive's vertices to a mesh. Attributes that only some primitives have are padded for the others.
class VertexReader {
public:
    // Must be made before the primitive adds anything, because first_ records where its vertices
    // will begin.
    VertexReader(GltfFile& file, const tinygltf::Primitive& primitive, MeshData& mesh)
        : file_(file), primitive_(primitive), mesh_(mesh), first_(mesh.positions.size()) {}

    void Read() {
        // Positions go first, since the other lists are measured against them. HasTriangles has
        // made sure that the attribute exists.
        const auto positions = file_.ReadFloats(primitive_.attributes.at("POSITION"), 3, 3);
        // The mesh's own lists, padding included, take memory that ReadFloats doesn't count.
        file_.Charge(positions.Count(), sizeof(BoneWeight) * 3);
        for (std::size_t i = 0; i < positions.Count(); ++i) mesh_.positions.push_back(Mirrored(positions[i]));

        ReadAttribute("NORMAL", 3, 3, mesh_.normals, Vector3::up,
                      [](const float* v, std::size_t) { return Mirrored(v); });
        ReadAttribute("COLOR_0", 3, 4, mesh_.colors, Color32::From(Color::white),
                      [](const float* v, std::size_t width) {
                          return Color32::From(FromLinear({v[0], v[1], v[2], width == 4 ? v[3] : 1}));
                      });
        // Texture rows count from the top in glTF, so a v of 0.25 is stored as 0.75.
        for (int channel = 0; channel < MeshData::kUvChannels; ++channel) {
            ReadAttribute(Format("TEXCOORD_{0}", channel), 2, 2, mesh_.uvs[channel], Vector2(),
                          [](const float* v, std::size_t) {
                              return Vector2{v[0], 1 - v[1]};
                          });
        }
        // Bones stay 0 here, and ReadJoints fills them in afterwards, since it needs to know the
        // weights.
        ReadAttribute("WEIGHTS_0", kBonesPerVertex, kBonesPerVertex, mesh_.boneWeights, BoneWeight(),
                      [](const float* v, std::size_t) {
                          return BoneWeight{{}, {v[0], v[1], v[2], v[3]}};
                      });
        if (Has("WEIGHTS_0") && Has("JOINTS_0")) ReadJoints();
    }

private:
    bool Has(const std::string& name) const { return primitive_.attributes.contains(name); }

    void ExpectOneForEachVertex(std::size_t count) const {
        // With 100 vertices from earlier primitives and 124 in all, the attribute must have
        // exactly 24 elements.
        if (first_ + count != mesh_.positions.size()) throw Error("A mesh's vertex lists differ in length");
    }

    // If a first primitive of 100 vertices has no colours and a second of 24 has them, the list is
    // filled to 100 with the absent value and then gets the 24. A later primitive without colours
    // is padded to the new total.
    template <class T, class Make>
    void ReadAttribute(const std::string& name, std::size_t minWidth, std::size_t maxWidth, std::vector<T>& list,
                       const T& absent, Make make) {
        if (Has(name)) {
            const auto elements = file_.ReadFloats(primitive_.attributes.at(name), minWidth, maxWidth);
            ExpectOneForEachVertex(elements.Count());
            list.resize(first_, absent);
            for (std::size_t i = 0; i < elements.Count(); ++i) list.push_back(make(elements[i], elements.width));
        } else if (!list.empty()) {
            list.resize(mesh_.positions.size(), absent);
        }
    }

    void ReadJoints() {
        const auto joints = file_.ReadIntegers(primitive_.attributes.at("JOINTS_0"), kBonesPerVertex);
        ExpectOneForEachVertex(joints.Count());
        for (std::size_t i = 0; i < joints.Count(); ++i) {
            // Exists for each joint element, because the weights were read first and both were
            // checked against the number of vertices.
            BoneWeight& vertex = mesh_.boneWeights[first_ + i];
            for (std::size_t k = 0; k < kBonesPerVertex; ++k) {
                // Writers leave any number in the places that carry no weight.
                vertex.bones[k] = vertex.weights[k] != 0 ? static_cast<std::uint16_t>(joints[i][k]) : 0;
            }
        }
    }

    GltfFile& file_;
    const tinygltf::Primitive& primitive_;
    MeshData& mesh_;
    std::size_t first_;
};

// ReadMesh skips whatever fails this, so the last branch of ReadTriangles can only be a strip.
bool HasTriangles(const tinygltf::Primitive& primitive) {
    return primitive.attributes.contains("POSITION") &&
           (primitive.mode == TINYGLTF_MODE_TRIANGLES || primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP ||
            primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN);
}

/// The triangles of a primitive whose vertices are those from `first` up to `end`.
std::vector<std::uint32_t> ReadTriangles(GltfFile& file, const tinygltf::Primitive& primitive, std::uint32_t first,
                                         std::uint32_t end) {
    // Without indices, the vertices are used in order: 0, 1, 2 and so on.
    std::vector<std::uint32_t> corners(end - first);
    std::iota(corners.begin(), corners.end(), 0);
    if (primitive.indices != -1) corners = file.ReadIntegers(primitive.indices, 1).numbers;
    for (std::uint32_t& corner : corners) {
        // Checked before the shift, so that an index can't reach another primitive's vertices.
        // With first at 100 and end at 124, index 23 becomes 123 and 24 is refused.
        if (corner >= end - first) throw Error("A mesh has an index that names no vertex");
        corner += first;
    }

    std::vector<std::uint32_t> triangles;
    // Front faces wind the other way in glTF.
    const auto add = [&](std::size_t a, std::size_t b, std::size_t c) {
        triangles.insert(triangles.end(), {corners[a], corners[c], corners[b]});
    };
    if (primitive.mode == TINYGLTF_MODE_TRIANGLES) {
        if (corners.size() % 3 != 0) throw Error("A mesh ends in the middle of a triangle");
        for (std::size_t i = 0; i < corners.size(); i += 3) add(i, i + 1, i + 2);
    } else if (primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN) {
        // Five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4). Adding to i instead of subtracting
        // from the size keeps an empty list from wrapping.
        for (std::size_t i = 1; i + 1 < corners.size(); ++i) add(0, i, i + 1);
    } else {
        // Every second triangle of a strip winds backwards, so its last two corners trade places:
        // i = 0 gives (0, 1, 2) and i = 1 gives (1, 3, 2).
        for (std::size_t i = 0; i + 2 < corners.size(); ++i) add(i, i + 1 + i % 2, i + 2 - i % 2);
    }
    return triangles;
}

}  // namespace

ModelData::Mesh ReadMesh(GltfFile& file, int mesh) {
    const tinygltf::Mesh& source = At(file.Content().meshes, mesh);
    ModelData::Mesh result{source.name};
    MeshData& data = result.data;
    bool lacksNormals = false;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        if (!HasTriangles(primitive)) continue;
        const auto first = static_cast<std::uint32_t>(data.positions.size());
        VertexReader(file, primitive, data).Read();
        // Has to follow the vertex reader, because the new vertex count is the end of the range
        // that indices may name.
        data.subMeshes.push_back(
            ReadTriangles(file, primitive, first, static_cast<std::uint32_t>(data.positions.size())));
        lacksNormals |= !primitive.attributes.contains("NORMAL");

        // Called only for its check of the index, which is stored unchanged below.
        if (primitive.material != -1) At(file.Content().materials, primitive.material);
        result.materials.push_back(primitive.material == -1 ? ModelData::Index() : primitive.material);
    }
    // The padding put in for a primitive without normals isn't real data, so the whole mesh then
    // goes without them.
    if (lacksNormals) data.normals.clear();
    return result;
}

}  // namespace Vessa::Gltf

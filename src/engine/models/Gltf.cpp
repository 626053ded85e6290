/*
 * Turns a parsed glTF scene into model data: materials first, then the node tree, then the meshes
 * of the nodes that were placed, and the animation clips last. The steps share placed_, which maps
 * a node's index in the file to its index in the model and stays empty for nodes outside the
 * scene. The order matters, since a skin can name joints that come later in the tree than its
 * mesh, and a track's path is built from the names of nodes already stored. Positions, rotations
 * and matrices are mirrored in x as they are read.
 */
#include "engine/models/Gltf.h"

#include <algorithm>
#include <map>
#include <set>

#include <tiny_gltf.h>

#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/scene/Transform.h"

namespace Vessa::Gltf {
namespace {

constexpr std::size_t kMatrixSize = 16;
/// Leaves room for the objects that a model is placed under.
constexpr int kMaxDepth = Transform::kMaxDepth / 2;

// Mirrors on both sides of the matrix: Mirrored negates the x row, and then the first column is
// negated. The top left number is flipped twice and so keeps its sign, while a translation of (5,
// 0, 0) becomes (-5, 0, 0).
Matrix4x4 MirroredMatrix(const float* columns) {
    Matrix4x4 matrix;
    for (int i = 0; i < 4; ++i) {
        const Vector4 column = Vector4::From(Mirrored(columns + i * 4), columns[i * 4 + 3]);
        matrix.columns[i] = i == 0 ? column * -1 : column;
    }
    return matrix;
}

/// Empty when the file gives none.
std::vector<float> ReadNumbers(const std::vector<double>& numbers, std::size_t count) {
    // NaN fails this comparison too, so it is refused along with numbers too big for a float.
    const auto fits = [](double number) { return std::abs(number) <= std::numeric_limits<float>::max(); };
    if ((!numbers.empty() && numbers.size() != count) || !std::ranges::all_of(numbers, fits)) {
        throw Error("A node has a malformed transform");
    }
    return {numbers.begin(), numbers.end()};
}

// Anything the node gives as translation, rotation or scale is applied after the matrix and
// replaces that part of it.
void ReadPlacement(const tinygltf::Node& source, ModelData::Node& node) {
    if (const auto numbers = ReadNumbers(source.matrix, kMatrixSize); !numbers.empty()) {
        const Matrix4x4 matrix = MirroredMatrix(numbers.data());
        const Vector3 right = matrix.columns[0].XYZ(), up = matrix.columns[1].XYZ(), forward = matrix.columns[2].XYZ();
        node.position = matrix.Translation();
        // Column lengths give the scale. A reflection shows as a negative determinant and is
        // carried by the x scale alone, because the rotation below is built from forward and up
        // and can't express it.
        node.scale = {right.Magnitude() * Math::Sign(matrix.Determinant()), up.Magnitude(), forward.Magnitude()};
        // Each number fits a float, but the length of a column can still overflow.
        if (!node.scale.IsFinite()) throw Error("A node has a malformed transform");
        // A column of length zero has no direction and can't be divided by its length, so the
        // rotation is then left as it was.
        if (node.scale.y > 0 && node.scale.z > 0) {
            node.rotation = Quaternion::LookRotation(forward / node.scale.z, up / node.scale.y).Normalized();
        }
    }
    if (const auto t = ReadNumbers(source.translation, 3); !t.empty()) node.position = Mirrored(t.data());
    if (const auto r = ReadNumbers(source.rotation, 4); !r.empty()) {
        // Mirroring x keeps a turn about x and reverses the turns about y and z.
        node.rotation = Quaternion{r[0], -r[1], -r[2], r[3]}.Normalized();
    }
    if (const auto s = ReadNumbers(source.scale, 3); !s.empty()) node.scale = {s[0], s[1], s[2]};
}

/// How an animated value of a node becomes a track.
struct TrackForm {
    std::string_view target;
    std::string_view property;
    std::size_t width;
    /// Mirrors x.
    std::array<float, 4> signs;
};
// Scale keeps its signs, since mirroring both sides of a diagonal matrix changes nothing.
constexpr TrackForm kTrackForms[] = {
    {"translation", "position", 3, {-1, 1, 1}},
    {"rotation", "rotation", 4, {1, -1, -1, 1}},
    {"scale", "scale", 3, {1, 1, 1}},
};

class SceneReader {
public:
    explicit SceneReader(const AssetFile& file)
        : file_(file), content_(file_.Content()), placed_(content_.nodes.size()) {}

    // Can be called only on a reader that is about to go, because it moves the model out.
    ModelData Read() && {
        if (content_.scenes.empty()) throw Error("The model has no scene");
        ReadMaterials(file_, model_);
        // A default scene of -1 means that the file names none.
        ReadNodes(At(content_.scenes, content_.defaultScene == -1 ? 0 : content_.defaultScene).nodes, {}, 0);
        // Joints are looked up in placed_, so the whole tree has to be placed first. The list of
        // nodes no longer grows here, which keeps the reference passed to AttachMesh valid.
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            if (placed_[i] && content_.nodes[i].mesh != -1) AttachMesh(content_.nodes[i], model_.nodes[*placed_[i]]);
        }
        for (const tinygltf::Animation& animation : content_.animations) ReadClip(animation);
        return std::move(model_);
    }

private:
    // Stores a parent before its children, so a parent's index is always the smaller one.
    void ReadNodes(const std::vector<int>& nodes, ModelData::Index parent, int depth) {
        if (depth > kMaxDepth) throw Error("The model's nodes are nested too deeply");
        std::set<std::string> names;
        for (const int index : nodes) {
            const tinygltf::Node& source = At(content_.nodes, index);
            if (placed_[index]) throw Error(Format("Node {0} is its own ancestor, or has two parents", index));
            // Marked before the children are visited, so that a node reached again from below is
            // caught by the test above.
            placed_[index] = model_.nodes.size();

            // Tracks find nodes by path, so a name can't hold the separator and siblings can't
            // share one. Two siblings called Arm with indices 3 and 4 become "Arm" and "Arm 4".
            ModelData::Node node{source.name.empty() ? Format("Node{0}", index) : ReplaceAll(source.name, "/", "_"),
                                 parent};
            while (!names.insert(node.name).second) node.name += Format(" {0}", index);
            ReadPlacement(source, node);
            model_.nodes.push_back(std::move(node));
            ReadNodes(source.children, placed_[index], depth + 1);
        }
    }

    void AttachMesh(const tinygltf::Node& source, ModelData::Node& node) {
        // The bind poses are the mesh's here and the skin's there, so each pair makes a mesh.
        const auto [known, isNew] = meshes_.try_emplace({source.mesh, source.skin}, model_.meshes.size());
        if (isNew) model_.meshes.push_back(ReadMesh(file_, source.mesh));
        // Taken after the push, which may move the meshes in memory.
        MeshData& data = model_.meshes[known->second].data;
        if (!data.subMeshes.empty()) node.mesh = known->second;
        if (source.skin == -1) return;

        const tinygltf::Skin& skin = At(content_.skins, source.skin);
        if (isNew) ReadBindPoses(skin, data);
        // Charged for every node, not just for a new mesh, because each node has its own list of
        // bones.
        file_.Charge(skin.joints.size(), sizeof(Matrix4x4));
        // A joint outside the scene still takes its place in the list, so that the bone numbers of
        // the vertices go on matching.
        for (const int joint : skin.joints) node.bones.push_back(At(placed_, joint));
    }

    void ReadBindPoses(const tinygltf::Skin& skin, MeshData& data) {
        data.bindPoses.resize(skin.joints.size());
        if (skin.inverseBindMatrices != -1) {
            const auto matrices = file_.ReadFloats(skin.inverseBindMatrices, kMatrixSize, kMatrixSize);
            if (matrices.Count() < skin.joints.size()) throw Error("A skin has fewer matrices than joints");
            for (std::size_t i = 0; i < skin.joints.size(); ++i) data.bindPoses[i] = MirroredMatrix(matrices[i]);
        }
        // With two joints, bones 0 and 1 pass and 2 is refused.
        for (const BoneWeight& vertex : data.boneWeights) {
            if (std::ranges::max(vertex.bones) >= skin.joints.size())
                throw Error("A vertex names a joint that its skin lacks");
        }
    }

    void ReadClip(const tinygltf::Animation& animation) {
        ModelData::Clip clip{animation.name.empty() ? Format("Clip{0}", model_.clips.size()) : animation.name};
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            const auto form = std::ranges::find(kTrackForms, channel.target_path, &TrackForm::target);
            // Skips what has no form in the table, such as morph weights. The clip is kept even if
            // no track is left.
            if (form == std::end(kTrackForms) || channel.target_node == -1) continue;
            if (const ModelData::Index node = At(placed_, channel.target_node)) {
                clip.tracks.push_back(ReadTrack(At(animation.samplers, channel.sampler), *form, *node));
            }
        }
        model_.clips.push_back(std::move(clip));
    }

    ClipTrack ReadTrack(const tinygltf::AnimationSampler& sampler, const TrackForm& form, std::size_t node) {
        ClipTrack track{.path = PathOf(node),
                        .property = std::string(form.property),
                        .times = file_.ReadFloats(sampler.input, 1, 1).numbers,
                        .values = file_.ReadFloats(sampler.output, form.width, form.width).numbers};
        file_.Charge(track.path.size(), 1);
        if (sampler.interpolation == "STEP") track.interpolation = Interpolation::Step;
        if (sampler.interpolation == "CUBICSPLINE") track.interpolation = Interpolation::Cubic;
        if (std::cmp_not_equal(track.Width(), form.width)) throw Error("A clip's times and values differ in number");
        // A cubic key holds two tangents beside its value, each of the same width, so the signs
        // simply repeat. In a rotation, number 5 is a y, as 5 % 4 is 1, and is negated.
        for (std::size_t i = 0; i < track.values.size(); ++i) track.values[i] *= form.signs[i % form.width];
        return track;
    }

    std::string PathOf(std::size_t index) const {
        const ModelData::Node& node = model_.nodes[index];
        return node.parent ? PathOf(*node.parent) + "/" + node.name : node.name;
    }

    // Declared first because content_ refers into it and placed_ takes its size from there.
    GltfFile file_;
    const tinygltf::Model& content_;
    ModelData model_;
    /// Where each of the file's nodes is in the model, if the scene has it.
    std::vector<ModelData::Index> placed_;
    /// By mesh and skin.
    std::map<std::pair<int, int>, std::size_t> meshes_;
};

}  // namespace

ModelData Decode(const AssetFile& file) {
    return SceneReader(file).Read();
}

}  // namespace Vessa::Gltf

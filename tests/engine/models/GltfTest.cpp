/*
 * Imports glTF models, from installed samples or from a square built in memory, and checks what is
 * drawn, how a skin bends and which files are refused. Sample or Square makes an AssetFile with
 * its companions, Place imports it and instantiates the first imported object, and Frame fits that
 * object to the camera before a picture is taken. The refusal tests work through ErrorOf, which
 * gives an empty string when nothing was thrown. The last two tests damage otherwise good files,
 * to show that wrong numbers end as errors and not as huge allocations or stray reads.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetImporters.h"
#include "engine/base/Text.h"
#include "engine/math/Random.h"
#include "engine/platform/Files.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/Pixels.h"

namespace {

class GltfTest : public EngineTest {
protected:
    /// One of Debian's `assimp-testmodels`, with the companions that it has.
    static AssetFile Sample(const std::string& name) {
        const std::string path = "/usr/share/assimp/models/glTF2/" + name;
        AssetFile file{name, Files::Read(path)};
        for (const std::string& companion : AssetImporters::Find(name)->companions(file)) {
            const std::string beside = path.substr(0, path.rfind('/') + 1) + companion;
            // A companion that is not on disk is left out without complaint, so that a model with
            // a missing buffer reaches the importer in that state.
            if (Files::Exists(beside)) file.companions.push_back({companion, Files::Read(beside)});
        }
        return file;
    }
    static Ref<SceneObject> Place(AssetFile file) {
        return Instantiate(*Cast<SceneObject>(At(AssetImporters::Import(std::move(file)), 0)));
    }

    /// Turns and scales a model to fill the flat camera's view.
    static void Frame(SceneObject& model) {
        // The turn comes first because the bounds depend on it. The model must still have unit
        // scale and stand at the origin, since both results below are worked out from its bounds
        // as they are now.
        model.GetTransform().SetEulerAngles({20, 160, 0});
        std::optional<Bounds> bounds;
        for (const Ref<Renderer>& renderer : model.GetComponentsInChildren<Renderer>()) {
            // The box starts from the first renderer's own bounds, so that no point outside the
            // model can widen it.
            if (!bounds) bounds = renderer->GetBounds();
            bounds->Encapsulate(renderer->GetBounds());
        }
        // The longer side becomes 1.9. A model 3.8 wide and 2 high gets the scale 0.5, and a
        // centre at (1, 0, 0) then lies at (0.5, 0, 0), which is why the position below is the
        // negated centre times the scale.
        const float scale = 1.9f / std::max(bounds.value().size.x, bounds->size.y);
        model.GetTransform().SetLocalScale(Vector3::one * scale);
        model.GetTransform().SetPosition(-bounds->center * scale);
    }

    /// A square from (0, 0) to (1, 1) that faces +z, with the picture's top left at its own.
    static AssetFile Square(const Picture& picture) {
        // Four positions of three floats fill bytes 0 to 47 and four texture coordinates of two
        // floats fill bytes 48 to 79. The byte offset, the counts and the length of 80 in the JSON
        // must change along with this array.
        const float numbers[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, /* uv */ 0, 1, 1, 1, 1, 0, 0, 0};
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(numbers);
        // The JSON names its buffer "a%20b+c.bin" while the companion is called "a b+c.bin": the
        // importer has to decode the escape and leave the plus sign alone, or the buffer is not
        // found.
        return {"square.gltf",
                ToBytes(R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
            "nodes": [{"mesh": 0, "translation": [0, -0.5, 0]}], "buffers": [{"uri": "a%20b+c.bin", "byteLength": 80}],
            "bufferViews": [{"buffer": 0, "byteLength": 80}],
            "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
                          {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "count": 4, "type": "VEC2"}],
            "meshes": [{"primitives": [{"mode": 6, "material": 0, "attributes": {"POSITION": 0, "TEXCOORD_0": 1}}]}],
            "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}, "extensions": {"KHR_materials_unlit": {}}}],
            "textures": [{"source": 0, "sampler": 0}], "samplers": [{"magFilter": 9728}], "images": [{"uri": "p.png"}]})"),
                {{"a b+c.bin", {bytes, bytes + sizeof numbers}}, {"p.png", picture.EncodePng()}}};
    }
};

TEST_F(GltfTest, AModelIsNeitherMirroredNorInsideOutNorUpsideDown) {
    Picture picture = Picture::Filled(2, 2, TextureFormat::RGBA32, 255);
    // Row 1 is the upper row here, so this is the top left pixel of the picture.
    picture.SetPixel(0, 1, Color32::From(Color::red));
    Screen::SetDisplaySize(64, 64);
    AddFlatCamera();
    const Ref<SceneObject> square = Place(Square(picture));
    EXPECT_THAT(PixelAt(Shoot(), 0.3f, 0.6f), IsColor(Color::black)) << "its back is not drawn";

    square->GetTransform().SetEulerAngles({0, 180, 0});
    const Picture front = Shoot();
    // The three samples fall in the top left, top right and bottom left quarters of the square. A
    // mirrored picture would show red at the second and one upside down at the third, so the first
    // check alone would not tell which way it went wrong.
    EXPECT_THAT(PixelAt(front, 0.6f, 0.65f), IsColor(Color::red));
    EXPECT_THAT(PixelAt(front, 0.9f, 0.65f), IsColor(Color::white));
    EXPECT_THAT(PixelAt(front, 0.6f, 0.35f), IsColor(Color::white));
}

TEST_F(GltfTest, ThirdPartyModelsDraw) {
    constexpr int kSize = 128;
    Screen::SetDisplaySize(kSize, kSize);
    AddFlatCamera(Color::blue);
    Spawn(R"({"rotation": [30, 20, 0], "components": [{"type": "Vessa.Light", "lightType": "Directional"}]})");
    for (const char* name :
         {"BoxTextured-glTF/BoxTextured.gltf", "BoxTextured-glTF-Binary/BoxTextured.glb",
          "BoxTextured-glTF-Embedded/BoxTextured.gltf", "2CylinderEngine-glTF-Binary/2CylinderEngine.glb",
          "ClearCoat-glTF/ClearCoatTest.gltf", "textureTransform/TextureTransformTest.gltf",
          "glTF-Sample-Models/AnimatedMorphCube-glTF/AnimatedMorphCube.gltf", "simple_skin/simple_skin.gltf",
          "glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_04.gltf",
          "glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_12.gltf",
          "glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_15.gltf"}) {
        const Ref<SceneObject> model = Place(Sample(name));
        Frame(*model);
        const Picture picture = Shoot();
        int covered = 0;
        for (int i = 0; i < kSize * kSize; ++i)
            covered += picture.Pixel(i % kSize, i / kSize) != Color32::From(Color::blue);
        // At 128 by 128 pixels a model must change more than 1638 of them from the blue
        // background.
        EXPECT_GT(covered, kSize * kSize / 10) << name;
        // The model has to go at once, or it would still be in the next picture and count towards
        // the next model's cover.
        DestroyImmediate(model);
    }
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(GltfTest, AModelsClipBendsItsSkinThroughAnAnimator) {
    const AssetObjects parts = AssetImporters::Import(Sample("simple_skin/simple_skin.gltf"));
    const auto strip =
        Spawn(R"({"from": "@strip.gltf", "components": [{"type": "Vessa.Animator", "controller": {"layers": [
        {"states": [{"name": "bend", "clip": {"from": "@strip.gltf#Clip0", "loop": true}}]}]}}]})",
              [&](std::string_view path, const TypeInfo& type) {
                  // Both references in the JSON are answered from the one import above, told apart
                  // by the part in the address and by the type asked for.
                  return AssetImporters::Pick(parts, AssetAddress::Parse(path).part, type);
              });
    const auto tip = [&] {
        Mesh baked;
        // Baking gives the vertices as the bones hold them at this moment, so each call to tip
        // measures the current pose.
        strip->GetComponentInChildren<SkinnedMeshRenderer>()->BakeMesh(baked);
        return (baked.Data().positions[8] + baked.Data().positions[9]) / 2;
    };
    // This has to be measured before the first frame, while the clip has not yet moved a bone.
    const Vector3 straight = tip();
    // By then the upper half has turned a quarter to the model's right, which is -x in the file.
    RunFrames(4, 0.25f);
    // The tip stands 1 above the joint. A quarter turn takes that offset from (0, 1) to (1, 0), a
    // change of (1, -1).
    EXPECT_THAT(tip() - straight, IsAt(1, -1, 0, 0.01f));
    // The model's own Animation stays idle, so the bend came from the Animator.
    EXPECT_FALSE(strip->GetComponent<Animation>()->IsPlaying());
}

TEST_F(GltfTest, MalformedModelsAreRefused) {
    for (const char* name :
         {"BoxWithInfinites-glTF-Binary/BoxWithInfinites.glb", "IncorrectVertexArrays/Cube.gltf",
          "IndexOutOfRange/IndexOutOfRange.gltf", "IndexOutOfRange/AllIndicesOutOfRange.gltf",
          "MissingBin/BoxTextured.gltf", "RecursiveNodes/RecursiveNodes.gltf", "TestNoRootNode/NoScene.gltf",
          "draco/2CylinderEngine.gltf", "SchemaFailures/sceneWrongType.gltf", "wrongTypes/badArray.gltf",
          "wrongTypes/badExtension.gltf", "wrongTypes/badNumber.gltf", "wrongTypes/badObject.gltf",
          "wrongTypes/badString.gltf", "wrongTypes/badUint.gltf"}) {
        // Sample runs inside the lambda because finding the companions already looks into the
        // file, and an error from there counts as a refusal too.
        EXPECT_NE(ErrorOf([&] { AssetImporters::Import(Sample(name)); }), "") << name;
    }
    // A parser that recurses without a limit would run out of stack on 100,000 open brackets, so
    // depth has to be refused like any other error.
    EXPECT_NE(ErrorOf([] { AssetImporters::Import({"deep.gltf", Bytes(100'000, '[')}); }), "");
}

TEST_F(GltfTest, AnAccessorThatClaimsMoreThanItsBufferIsRefusedBeforeRoomIsMadeForIt) {
    AssetFile file = Square(Picture::Filled(1, 1, TextureFormat::RGBA32, 255));
    // The type is part of the search text so that only the positions change; the texture
    // coordinates also have a count of 4.
    const std::string claimed =
        ReplaceAll(AsText(file.content), R"("count": 4, "type": "VEC3")", R"("count": 60000000, "type": "VEC3")");
    file.content = ToBytes(claimed);
    // The peak is read after the file is built, so that building it does not count as growth.
    // 60,000,000 positions of 12 bytes would take 720 MB, while the buffer view holds 80 bytes.
    const long before = PeakAddressSpace();
    EXPECT_THAT(ErrorOf([&] { Place(std::move(file)); }), HasSubstr("reaches outside buffer view 0"));
    constexpr long kMostGrowth = 64;
    EXPECT_LT(PeakAddressSpace() - before, kMostGrowth);
}

TEST_F(GltfTest, NoCorruptedNumberOrCutTakesTheImporterOutOfBounds) {
    constexpr const char* kWrong[] = {
        "-1", "-7", "0", "1", "3", "255", "5121", "70000", "2147483647", "1e39", "18446744073709551615"};
    // A fixed seed makes a failing run repeatable.
    Random::Seed(1);
    int refused = 0;
    const auto tryImport = [&](AssetFile file) { refused += !ErrorOf([&] { Place(std::move(file)); }).empty(); };
    for (const char* name : {"simple_skin/simple_skin.gltf", "BoxTextured-glTF/BoxTextured.gltf"}) {
        AssetFile file = Sample(name);
        // Dumping the parsed text again drops the spaces, so that a number directly follows its
        // colon, bracket or comma, as the search below expects.
        const std::string text = Json::Parse(AsText(file.content)).Dump();
        for (std::size_t at = 0; (at = text.find_first_of(":[,", at)) != text.npos;) {
            // Stepping past the separator puts `at` on the first character of the value. In
            // `"a":5,` it lands on the 5 and `end` on the comma; before a quote or a brace both
            // are equal and nothing is replaced.
            const std::size_t end = text.find_first_not_of("-.0123456789e", ++at);
            if (end == at) continue;
            // Each variant is cut from the intact text, so a file carries one wrong number at a
            // time.
            file.content =
                ToBytes(text.substr(0, at) + kWrong[Random::Range(0, int{std::size(kWrong)})] + text.substr(end));
            tryImport(file);
        }
    }
    const AssetFile binary = Sample("BoxTextured-glTF-Binary/BoxTextured.glb");
    // The file must be longer than the largest cut, 4000 bytes, or the end iterator would fall
    // before the beginning.
    for (const std::size_t cut : {1, 4, 8, 12, 1000, 4000})
        tryImport({binary.path, {binary.content.begin(), binary.content.end() - cut}});
    // Some replacements are harmless and import well, so only a minimum of refusals is asked for.
    EXPECT_GT(refused, 50);
}

}  // namespace

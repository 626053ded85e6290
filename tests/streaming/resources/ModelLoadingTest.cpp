/*
 * Instantiates a prefab whose mesh, texture and clip come from glTF samples that the assimp
 * package installs, so the test needs those samples on the machine. The prefab's root is the
 * skinned strip and its child is the textured box. The animator reaches the strip's clip through a
 * controller and then a clip file, so one load has to resolve the whole chain.
 */
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "streaming/StreamingTest.h"

namespace {

using ModelLoadingTest = StreamingTest;
using Tessel::ResourceManager;

TEST_F(ModelLoadingTest, AModelBringsItsFilesAndClipsThroughABundle) {
    const auto sample = [](const std::string& name) {
        return Files::ReadText("/usr/share/assimp/models/glTF2/" + name);
    };
    // The buffer and the picture keep the names by which BoxTextured.gltf refers to them; under
    // other names the model would not find them.
    Start({{"Models/box.gltf", sample("BoxTextured-glTF/BoxTextured.gltf")},
           {"Models/BoxTextured0.bin", sample("BoxTextured-glTF/BoxTextured0.bin")},
           {"Models/CesiumLogoFlat.png", sample("BoxTextured-glTF/CesiumLogoFlat.png")},
           {"Models/strip.gltf", sample("simple_skin/simple_skin.gltf")},
           {"Clips/bend.anim", R"({"from": "@Models/strip.gltf#Clip0", "loop": true})"},
           {"Clips/strip.controller", R"({"layers": [{"states": [{"name": "bend", "clip": "@Clips/bend.anim"}]}]})"},
           {"Stand.prefab", R"({"from": "@Models/strip.gltf", "children": [{"name": "Box", "from": "@Models/box.gltf"}],
                             "components": [{"type": "Vessa.Animator", "controller": "@Clips/strip.controller"}]})"}});

    const auto loader = ResourceManager::LoadAssetAsyncInstantiateCo("Stand.prefab");
    ASSERT_TRUE(RunUntil([&] { return loader->IsDone(); }));
    const auto stand = Cast<SceneObject>(loader->asset);
    EXPECT_GT(stand->GetComponentInChildren<MeshRenderer>()->SharedMaterial()->MainTexture()->Width(), 1);
    EXPECT_THAT(stand->GetComponent<Animator>()->CurrentClip()->tracks, SizeIs(1));
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace

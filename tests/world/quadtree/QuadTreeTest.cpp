/*
 * Checks which streamed models stand in the scene while a camera turns and moves over a quad tree.
 * Model data goes in through the script, the list call or straight into a tree; walking the tree
 * has ObjManager load or unload models, and loaded ones turn up as children of `placed`. Loads
 * finish some frames after they are asked for, so the tests run frames until the child count fits
 * before they look at positions.
 */
#include <map>

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "streaming/TestAssets.h"
#include "world/WorldTest.h"
#include "world/quadtree/CameraQuadTree.h"
#include "world/quadtree/ObjManager.h"

namespace {

constexpr float kSide = 320;
// The side of the smallest cell: five halvings of the whole make 320 / 2^5 = 10.
constexpr float kCell = kSide / 32;

class QuadTreeTest : public WorldTest {
protected:
    QuadTreeTest() {
        ProvideAssets(folder, {{"Lamp.prefab", R"({"name": "Lamp"})"}});
        tree = Spawn(R"({"components": [{"type": "Vosk.QuadTree.ObjManager"}, {"type": "CameraQuadTree"}]})")
                   ->GetComponent<CameraQuadTree>();
        tree->bounds = {{}, {kSide, 20, kSide}};
        camera->farClipPlane = 40;
        SetGlobal("tree", tree);
    }

    void Look(float heading) const { camera->GetTransform().SetEulerAngles({0, heading, 0}); }
    // Waits for an exact count, which may also be one that is passed on the way to another.
    [[nodiscard]] bool RunUntilPlaced(int count) const {
        return RunUntil([&] { return placed.ChildCount() == count; });
    }

    Transform& placed = SceneObject::Create("SceneObject")->GetTransform();
    const Ref<Camera> camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
    Ref<CameraQuadTree> tree;
};

TEST_F(QuadTreeTest, ModelsComeAndGoWithTheirCellsExceptThoseOfTheRoot) {
    Lua(R"(tree:SetSceneModelData({{name = 'Lamp.prefab', pos = Vessa.Vector3(1, 0, 25), ro = Vessa.Vector3(0, 90, 0)},
                                   {name = 'Missing.prefab', pos = Vessa.Vector3(2, 0, 25)},
                                   {name = 'Lamp.prefab', pos = Vessa.Vector3(0, 0, -150)},
                                   {name = 'Lamp.prefab', pos = Vessa.Vector3(900, 0, 1)},
                                   {name = 'Lamp.prefab', pos = Vessa.Vector3(101, 0, 101)}}))");
    EXPECT_THAT(log.lines,
                AllOf(Contains("sceneModels.Count = 5"), Contains("depth 5"), Contains("Vosk.QuadTree.Tree")));
    ASSERT_TRUE(RunUntilPlaced(3));
    EXPECT_THAT(placed.GetChild(0).Position(), IsAt(1, 0, 25));
    EXPECT_THAT(placed.GetChild(0).Forward(), IsAt(1, 0, 0));
    // The first model lies ahead at z = 25; after half a turn it is behind the camera and goes,
    // while those of the root stay.
    Look(180);
    RunFrames(2);
    EXPECT_EQ(placed.ChildCount(), 2);
    tree->viewRatio = 0;
    ASSERT_TRUE(RunUntilPlaced(4));
    EXPECT_THAT(log.errors, SizeIs(1)) << "the missing model is asked for once";
}

TEST_F(QuadTreeTest, AModelThatComesBackWhileItLoadsStaysAndOneThatDoesNotGoesWithTheNextSweep) {
    Vosk::QuadTree::ObjManager& manager = *Vosk::QuadTree::ObjManager::Instance;
    for (const int uid : {0, 1}) {
        manager.LoadAsync({uid, "Lamp.prefab", {static_cast<float>(uid), 0, 0}});
        // The load is still under way here, so the model arrives all the same and waits for a
        // later sweep.
        manager.Unload(uid);
    }
    // Asking again for 1 takes back its unload. This request has no position, yet the model ends
    // up at (1, 0, 0), the place in the first one.
    manager.LoadAsync({1, "Lamp.prefab"});
    ASSERT_TRUE(RunUntilPlaced(2));
    // Nothing was loaded as 99; the call is made for the sweep that comes with it, which takes
    // model 0.
    manager.Unload(99);
    RunFrames(1);
    ASSERT_EQ(placed.ChildCount(), 1);
    EXPECT_THAT(placed.GetChild(0).Position(), IsAt(1, 0, 0));
}

TEST_F(QuadTreeTest, ATreeThatLeavesTheViewUnloadsEveryModelEvenThoseOfItsRoot) {
    Vosk::QuadTree::Tree streamed({{}, {kSide, 20, kSide}});
    Vosk::QuadTree::INode& node = streamed;
    node.InsertObjData({0, "Lamp.prefab", {1, 0, 25}});
    // 900 is beyond the half side of 160, so this model belongs to no cell and stays with the
    // root.
    node.InsertObjData({1, "Lamp.prefab", {900, 0, 1}});
    node.Inside(*camera);
    ASSERT_TRUE(RunUntilPlaced(2));
    node.Outside(*camera);
    EXPECT_TRUE(RunUntilPlaced(0));
    node.Inside(*camera);
    EXPECT_TRUE(RunUntilPlaced(2)) << "both come back with the next walk";
}

TEST_F(QuadTreeTest, AfterARandomWalkEveryModelOfAVisibleCellIsThereOnce) {
    Random::Seed(12);
    const auto anywhere = [] { return Vector3{Random::Range(-0.5f, 0.5f), 0, Random::Range(-0.5f, 0.5f)} * kSide; };
    std::vector<CameraQuadTree::ObjectModels> models(10'000, {"Lamp.prefab"});
    for (auto& model : models) model.pos = anywhere();
    tree->SetSceneModelData(models);

    // Turning to and fro, cells leave and come back while their models load.
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 40 == 0) camera->GetTransform().SetPosition(anywhere() / 2);
        camera->GetTransform().Translate(Random::InsideUnitSphere().Flat() * 3);
        Look(Random::Range(-90.0f, 90.0f));
        RunFrames(1);
    }

    const Frustum view = camera->GetFrustum();
    std::vector<Vector3> visible;
    for (const auto& model : models) {
        // Rounding down finds the right cell below zero too: x = -3 gives -1 and the corner -10,
        // where truncation would give 0. The whole cell is tested because a model comes with its
        // cell, even if its own place is out of view.
        const Vector3 corner = Vector3{std::floor(model.pos.x / kCell), 0, std::floor(model.pos.z / kCell)} * kCell;
        if (view.Intersects({corner + Vector3{kCell, 0, kCell} / 2, {kCell, 20, kCell}})) visible.push_back(model.pos);
    }
    // The check below is true for an empty list, so without this a camera that sees nothing would
    // pass.
    ASSERT_GT(visible.size(), 100u);
    const auto eachIsThereOnce = [&] {
        std::map<std::pair<float, float>, int> copies;
        for (const Ref<Transform>& model : placed.Children()) ++copies[{model->Position().x, model->Position().z}];
        // A place without a model reads as 0 from the map and fails just as two copies do.
        return std::ranges::all_of(visible, [&](Vector3 place) { return copies[{place.x, place.z}] == 1; });
    };
    ASSERT_TRUE(RunUntil(eachIsThereOnce));
    // The loads that are left arrive, and a sweep takes what is out of view.
    EXPECT_TRUE(RunUntil([&] {
        Vosk::QuadTree::ObjManager::Instance->Unload(-1);
        return std::cmp_equal(placed.ChildCount(), visible.size());
    }));
    // The count alone could hide a visible model swept by mistake and a hidden one left behind.
    EXPECT_TRUE(eachIsThereOnce());
}

}  // namespace

/*
 * Builds small scenes of boxes, scans them into grid graphs and checks the paths, nearest nodes
 * and agents that use them. Scan configures, scans and registers a graph with the shared finder,
 * so obstacles must be in place before it or be announced afterwards through QueueUpdate. Layer 0
 * gives the ground and kObstacle what blocks the way.
 */
#include "engine/navigation/PathAgent.h"
#include "engine/navigation/PathFinder.h"
#include "engine/physics/Physics.h"
#include "support/Scenery.h"

namespace {

constexpr int kObstacle = 11;

class NavigationTest : public EngineTest {
protected:
    template <class Graph>
    Ref<Graph> Scan(Vector3 rotation = {}) {
        auto graph = New<Graph>();
        graph->rotation = rotation;
        graph->heightMask = Layers::MaskOf(0);
        graph->obstacleMask = Layers::MaskOf(kObstacle);
        // These settings have to precede Scan, which reads them. 21 nodes at a spacing of 1 reach
        // from -10 to 10.
        graph->SetDimensions(21, 21, 1);
        graph->Scan();
        finder->AddGraph(*graph);
        return graph;
    }

    Ref<BoxCollider> floor = AddFloor();
    Ref<PathFinder> finder = SceneObject::Create()->AddComponent<PathFinder>();
};

TEST_F(NavigationTest, APathGoesRoundAThinWallOnATurnedGridAndEndsShortOfAClosedOne) {
    // The wall is far thinner than the node spacing, so it can stand between two nodes without
    // covering either. The links between nodes have to be tested as well.
    const auto wall = AddBox({0, 1, 0.4f}, {8, 2, 0.05f}, {}, kObstacle);
    Scan<GridGraph>({0, 30, 0});
    const auto path = finder->FindPath({0, 0, -4}, {0.2f, 0, 4});
    ASSERT_THAT(path, Not(IsEmpty()));
    EXPECT_THAT(path.back(), IsAt(0.2f, 0, 4));
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Raised by 1, the line runs at half the height of the wall and clear of the floor.
        EXPECT_FALSE(Physics::Linecast(path[i - 1] + Vector3::up, path[i] + Vector3::up));
        length += Distance(path[i - 1], path[i]);
    }
    // Round the wall's end at x = 4 the way is about 6 + 5.2 = 11.2, so 15 leaves room for
    // clearance and grid steps but not for a long detour.
    EXPECT_LT(length, 15);

    // At 40 wide the wall overreaches the grid on both sides. The path then leads to a reachable
    // place in front of it instead of being empty.
    wall->SetSize({40, 2, 0.05f});
    finder->QueueUpdate(wall->GetBounds());
    const auto shortOf = finder->FindPath({0, 0, -4}, {0, 0, 4});
    ASSERT_THAT(shortOf, Not(IsEmpty()));
    EXPECT_NEAR(shortOf.back().z, -0.6f, 0.5f);
}

TEST_F(NavigationTest, OnlyALayeredGridLeadsBothUnderABridgeAndUpOntoIt) {
    // The deck has its top at 3 and its underside at 2.8. The ramp climbs from the floor near x =
    // -8 to the deck's end at x = -1, so a way up must pass x < -6.
    AddBox({5, 2.9f, 0}, {12, 0.2f, 3});
    AddBox({-4.5f, 1.5f, 0}, {7.6f, 0.01f, 3}, {0, 0, 23.2f});
    AddBox({5, 1, 5}, {2.5f, 2, 2.5f});

    const auto flat = Scan<GridGraph>()->NearestWalkable({5, 0, 0});
    ASSERT_TRUE(flat);
    // A single layer has no floor nodes under the deck, which covers z from -1.5 to 1.5; the
    // nearest floor node is at z = 2 or -2.
    EXPECT_NEAR(Distance(*flat, {5, 0, 0}), 2, 0.01f);
    const auto layered = Scan<LayeredGridGraph>();
    EXPECT_THAT(layered->FindPath({5, 0, -3}, {5, 0, 3}), ElementsAre(IsAt(5, 0, -3), IsAt(5, 0, 3)));
    const auto beside = layered->NearestWalkable({5, 0, 5});
    ASSERT_TRUE(beside);
    EXPECT_GT(Distance(*beside, {5, 0, 5}), 1.9f) << "no node lies inside the block";
    const auto up = layered->FindPath({5, 0, 0}, {5, 3, 0});
    ASSERT_THAT(up, Not(IsEmpty()));
    EXPECT_THAT(up.back(), IsAt(5, 3, 0));
    EXPECT_THAT(up, Contains(testing::Field(&Vector3::x, testing::Lt(-6))));
    EXPECT_THAT(ErrorOf([&] { layered->SetDimensions(1 << 20, 1 << 20, 1); }), HasSubstr("cannot have"));
}

TEST_F(NavigationTest, TheNearestNodeIsFoundHoweverFarOffItLies) {
    floor->SetEnabled(false);
    EXPECT_FALSE(Scan<GridGraph>()->NearestWalkable({}));

    // Seen from the middle, the first lies in a smaller square than the second, which is nearer.
    for (const Vector3 place : {Vector3{4, 0, 4}, {-5, 0, 0}, {1, 9, 0}, {10, 0, -10}}) {
        // The box is 1 high and its centre is lowered by half, so its top lies exactly at the
        // place.
        AddBox(place + Vector3::down / 2, {0.5f, 1, 0.5f});
    }
    const auto graph = Scan<LayeredGridGraph>({0, 90, 0});
    EXPECT_THAT(graph->NearestWalkable({}), testing::Optional(IsAt(-5, 0, 0)));
    EXPECT_THAT(graph->NearestWalkable({0, 8, 0}), testing::Optional(IsAt(1, 9, 0)));
    EXPECT_THAT(graph->NearestWalkable({900, 0, -900}), testing::Optional(IsAt(10, 0, -10)));
    EXPECT_FALSE(graph->NearestWalkable({NAN, 0, INFINITY}));
}

TEST_F(NavigationTest, AnAgentFindsANewWayWhenItsPathIsBlocked) {
    Scan<GridGraph>();
    const auto agent = AddCharacter({0, 0, -6})->Owner().AddComponent<PathAgent>();
    int arrivals = 0;
    agent->onArrived.Add([&] { ++arrivals; });
    agent->maxSpeed = 3;
    agent->SetDestination(Vector3{0, 0, 6});
    RunSeconds(0.5f);
    // By now the agent has gone about 1.5 of its 12 units and is still in front of the box.
    finder->QueueUpdate(AddBox({0, 1, 0}, {6, 2, 1}, {}, kObstacle)->GetBounds());
    // Seven seconds at speed 3 allow 21 units, well above the roughly 12.5 that the way round
    // takes.
    RunSeconds(7);
    EXPECT_THAT(PositionOf(agent), IsAt(0, kSkin, 6, 0.06f));
    EXPECT_EQ(arrivals, 1);
}

}  // namespace

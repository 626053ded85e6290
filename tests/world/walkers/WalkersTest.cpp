/*
 * Moves walkers, robots, a pig and a drifting decoration through a venue and checks where they end
 * up, which gait their animator shows and when they count as arrived. The shared thread is
 * NavmentEntity's refreshPosition: it is true while a walker is on its way and turns false on
 * arrival or giving up, so tests wait on it with RunUntil. Robots choose their own targets, while
 * other tests set one through Send. Further tests build grid graphs through AStarManager and check
 * the holes that obstacles leave in them.
 */
#include "engine/math/Random.h"
#include "engine/navigation/PathAgent.h"
#include "engine/navigation/PathFinder.h"
#include "engine/physics/Physics.h"
#include "world/Venue.h"
#include "world/walkers/AStarManager.h"
#include "world/walkers/DestinationSetter.h"
#include "world/walkers/NavmentEntity.h"
#include "world/walkers/Robots.h"
#include "world/zones/EntityTrigger.h"

namespace {

class WalkersTest : public VenueTest {
protected:
    // Robots choose their stops at random; the seed makes each test see the same choices every
    // time.
    WalkersTest() { Random::Seed(7); }

    Ref<NavmentEntity> AddWalker() {
        body->Owner().AddComponent<DestinationSetter>();
        return body->Owner().AddComponent<NavmentEntity>();
    }
    // The target, role and flag are set before SetAITargetPosition, so that the call finds the
    // complete order in place.
    static void Send(NavmentEntity& walker, Vector3 target, int roleState) {
        walker.targetPos = target;
        walker.roleState = roleState;
        walker.refreshPosition = true;
        walker.SetAITargetPosition();
    }
    /// Four walls round the origin.
    static void AddPen(float halfWidth) {
        for (const float angle : {0, 90, 180, 270}) {
            // The centre lies half a wall's thickness outside halfWidth, which puts the inner face
            // exactly on it: 2.2 gives a centre at 2.25 and a face at 2.2. The extra 0.2 of length
            // carries each wall to its neighbour's outer face, so the corners have no gap.
            AddBox(Quaternion::Euler(0, angle, 0) * Vector3{0, 0.5f, halfWidth + 0.05f},
                   {2 * halfWidth + 0.2f, 1, 0.1f}, {0, angle, 0}, Layers::NameToLayer("Fence"));
        }
    }

    // Declared before `animator`, whose initialiser uses the body's owner.
    Ref<CharacterController> body = AddCharacter();
    Ref<Animator> animator = AddAnimator(body->Owner());
};

TEST_F(WalkersTest, AWalkerWalksToANearTargetAndIsPutAtAFarOne) {
    const auto walker = AddWalker();
    // Each row holds a role, the gait while walking and the gait after arrival. Role 4 moves
    // without changing its gait, and role 5 keeps its gait when it stops.
    for (const auto& [role, walking, arrived] : {std::array{1, 1, 0}, {2, 2, 0}, {3, 4, 0}, {4, 0, 0}, {5, 3, 3}}) {
        const Vector3 start = PositionOf(walker);
        Send(*walker, start + Vector3{0, 0, 3}, role);
        RunSeconds(1);
        EXPECT_THAT(PositionOf(walker), IsNear(start + Vector3{0, 0, 1.6f}, 0.03f));
        EXPECT_EQ(GaitOf(*animator), walking) << role;
        RunSeconds(1);
        // At 1.6 units a second the whole 3 units would take under two seconds, but the walker
        // halts at 2.5, half a unit short. The next row starts from there.
        EXPECT_THAT(PositionOf(walker), IsNear(start + Vector3{0, 0, 2.5f}, 0.03f));
        EXPECT_EQ(GaitOf(*animator), arrived) << role;
    }
    // The five legs of 2.5 have brought the walker to about z = 12.5, so this target is some 17
    // units away. It is reached within two frames, which walking could not do.
    Send(*walker, {-12, kSkin, 0}, 1);
    RunFrames(2);
    EXPECT_THAT(PositionOf(walker), IsAt(-12, kSkin, 0, 0.03f));
    EXPECT_FALSE(walker->refreshPosition);
}

TEST_F(WalkersTest, AWalkersJumpIgnoresTriggersAndLandsWhenItsRiseTimeIsMetExactly) {
    const auto walker = AddWalker();
    walker->SetAnimTrigger("hop");
    // 0.125 has an exact binary form, so four steps add up to exactly 0.5 with no rounding, and
    // the equality of the two times below can be met.
    RunFrames(4, 0.125f);
    ASSERT_EQ(walker->jumpTimeFlag, walker->jumpTime);
    // Set in mid-jump, this trigger must be dropped: the animator ends up with "hop" alone.
    walker->SetAnimTrigger("dash");
    EXPECT_THAT(PositionOf(walker), IsAt(0, 1 + kSkin, 0));
    RunFrames(5, 0.125f);
    EXPECT_THAT(PositionOf(walker), IsAt(0, kSkin, 0));
    EXPECT_EQ(walker->jumpTimeFlag, 0);
    EXPECT_THAT(TakeTriggers(*animator), ElementsAre("hop"));
}

TEST_F(WalkersTest, ARobotStrollsAlongOneLineAndGivesUpAtAWall) {
    const auto walker = AddWalker();
    const auto robot = body->Owner().AddComponent<RobotComponent>();
    std::vector<Vector3> stops;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(RunUntil([&] { return walker->refreshPosition; }));
        stops.push_back(robot->targetPos.Flat());
        ASSERT_TRUE(RunUntil([&] { return !walker->refreshPosition; }));
        EXPECT_THAT(PositionOf(robot), IsNear(robot->targetPos, 0.5f));
    }
    // The fourth stop is the first one again, so the robot goes round three stops. They lie on one
    // ray from the origin, each one or two units beyond the last.
    EXPECT_EQ(stops[3], stops[0]);
    const Vector3 line = stops[0].Normalized();
    for (const int i : {1, 2}) {
        EXPECT_THAT(stops[i] - stops[i - 1], testing::AnyOf(IsNear(line, 1e-3f), IsNear(line * 2, 1e-3f)));
    }

    robot->GetTransform().SetPosition({0, kSkin, 0});
    // The stops seen so far lie along `line`, so a wide wall half a unit out on it stands between
    // the robot and them. The robot has to give up, and stays near the origin in its resting gait.
    AddBox(line * 0.5f, {10, 4, 0.1f}, Quaternion::LookRotation(line).EulerAngles());
    ASSERT_TRUE(RunUntil([&] { return walker->refreshPosition; }));
    const int setOut = Time::FrameCount();
    ASSERT_TRUE(RunUntil([&] { return !walker->refreshPosition; }));
    EXPECT_THAT(Time::FrameCount() - setOut, AllOf(testing::Ge(2 * 240), testing::Le(2 * 360)));
    EXPECT_THAT(PositionOf(robot), IsAt(0, 0, 0, 0.2f));
    EXPECT_EQ(GaitOf(*animator), 0);
}

TEST_F(WalkersTest, ATemplateSetsTheIntervalOfChecksButNotToZero) {
    const auto interval = [](int stored) {
        // The value goes in through a template, as stored data would, and not by setting the
        // field. A stored 0 must come out as 1.
        const auto robot =
            Spawn(R"({"components": [{"type": "RobotComponent", "idleTicks": )" + ToText(stored) + "}]}");
        return robot->GetComponent<RobotComponent>()->IdleTicks();
    };
    EXPECT_EQ(interval(30), 30);
    EXPECT_EQ(interval(0), 1);
}

TEST_F(WalkersTest, APigKeepsBehindItsFenceIsCaughtAndIsReborn) {
    AddPen(2.2f);
    // The child is made first, so PigRobotComponent is added to an object that already has one.
    SceneObject::Create("Snout", body->GetTransform());
    const auto pig = body->Owner().AddComponent<PigRobotComponent>();
    AddWalker();
    float travelled = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 before = PositionOf(pig);
        RunFrames(1);
        // The sum of the steps is the length of the way, not the distance from the start, so a pig
        // that runs to and fro still passes. One that stands still does not.
        travelled += Distance(before, PositionOf(pig));
        ASSERT_LT(std::max(std::abs(pig->targetPos.x), std::abs(pig->targetPos.z)), 2.2f);
    }
    EXPECT_GT(travelled, 8);

    const auto avatar = AddCharacter(PositionOf(pig) + Vector3{0.1f, 0, 0});
    avatar->Owner().SetTag("Player");
    avatar->Owner().AddComponent<GameLogic::EntityTrigger>();
    // The zone is a child of the pig, so the script climbs to the parent to reach the component
    // that handles the catch.
    Lua(R"(function OnTriggerCatchPig(isEnter, zone)
        if isEnter then zone.transform.parent:GetComponent(V.PigRobotComponent):DieAndInit() end
    end)");
    RunSeconds(0.4f);
    EXPECT_LT(pig->GetTransform().LocalScale().x, 0.2f);
    const auto zone = pig->GetTransform().GetChild(0).GetComponent<CapsuleCollider>();
    // While the pig shrinks its zone is off, so it cannot be caught a second time.
    EXPECT_FALSE(zone->IsEnabled());

    // With the avatar gone, nothing can set the zone off again once the pig is back at full size
    // at the origin.
    DestroyImmediate(avatar->Owner());
    ASSERT_TRUE(RunUntil([&] { return zone->IsEnabled(); }));
    EXPECT_EQ(pig->GetTransform().LocalScale(), Vector3::one);
    EXPECT_THAT(PositionOf(pig), IsAt(0, kSkin, 0));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(WalkersTest, AGraphHasAHoleWhereAnObstacleStandsAndAWalkerWithAnAgentGoesRoundIt) {
    const auto obstacle = AddBox({0, 1, 4}, {6, 2, 1}, {}, Layers::NameToLayer("Obstacle"));
    Lua("V.AStarManager.Instance:GeneralGridGraph(1, 0, Vessa.Vector3(), Vessa.Vector3(), 41, 41, 0.5, 10)");
    const Ref<GridGraph> graph = PathFinder::Active()->Graphs().at(0);
    const auto nearest = graph->NearestWalkable({0, 0, 4});
    ASSERT_TRUE(nearest);
    // The box reaches from z = 3.5 to 4.5. The nearest walkable point is 1.5 from its middle, at z
    // = 2.5 or 5.5, which leaves a further unit clear in front of the faces.
    EXPECT_NEAR(Distance(*nearest, {0, 0, 4}), 1.5f, 0.01f);

    const auto walker = AddWalker();
    body->Owner().AddComponent<PathAgent>();
    Send(*walker, {0, 0, 8}, 2);
    RunSeconds(1);
    EXPECT_EQ(GaitOf(*animator), 2);
    // Only the distance covered is compared, since the way round the obstacle need not begin along
    // z. Nine seconds at this speed allow about 14 units, enough for the detour to a target 8
    // away.
    EXPECT_NEAR(PositionOf(walker).Flat().Magnitude(), 1.6f, 0.15f);
    RunSeconds(8);
    EXPECT_THAT(PositionOf(walker), IsAt(0, 0, 8, 0.5f));
    EXPECT_FALSE(walker->refreshPosition);
    EXPECT_EQ(GaitOf(*animator), 0);

    SetGlobal("setter", body->GetComponent<DestinationSetter>());
    // The function passed along is called a single time, with 1, once the walker is there.
    Lua("setter:UpdateTargetPosition(Vessa.Vector3(2, 0, 8), 4, Arrived)");
    RunSeconds(2);
    EXPECT_THAT(TakeCalls(), ElementsAre("Arrived(1)"));

    // A trigger does not block the graph. Keeping the object, rather than destroying it, leaves an
    // owner to name to UpdateGridGraph, and its middle is walkable a frame later.
    obstacle->SetTrigger(true);
    AStarManager::Instance().UpdateGridGraph(obstacle->Owner());
    RunFrames(1);
    EXPECT_THAT(graph->NearestWalkable({0, 0, 4}), testing::Optional(IsAt(0, 0, 4)));
}

TEST_F(WalkersTest, GraphsAccumulateForOneExhibitionAndGoWithTheNext) {
    const auto graphsAfter = [](int exhibition, int type) {
        AStarManager::Instance().GeneralGridGraph(exhibition, AStarManager::GraphType(type), {}, {}, 4, 4, 1, 10);
        return PathFinder::Active()->Graphs().size();
    };
    EXPECT_EQ(graphsAfter(1, 0), 1);
    EXPECT_EQ(graphsAfter(2, 0), 1);
    EXPECT_EQ(graphsAfter(2, 1), 2);
    // The change of exhibition removes the two old graphs even though the unknown type adds none
    // and is only logged.
    EXPECT_EQ(graphsAfter(3, 5), 0);
    EXPECT_THAT(log.lines, Contains(HasSubstr("未知的GraphType")));
}

TEST_F(WalkersTest, ADecorationDriftsAgainstTheCameraAtItsOwnSpeed) {
    const auto camera = Spawn(R"({"tag": "MainCamera", "components": [{"type": "Vessa.Camera"}]})");
    const auto cloud = Spawn(R"({"components": [{"type": "EntityMovement"}]})");
    for (int i = 0; i < 30; ++i) {
        camera->GetTransform().Translate({1, 1, 0});
        RunFrames(1);
    }
    // The camera stands still for these frames. It has moved 30 units along both x and y, yet the
    // cloud ends 0.1 back along x and nowhere else, so it neither copies the camera's distance nor
    // follows its height.
    RunFrames(5);
    EXPECT_THAT(cloud->GetTransform().Position(), IsAt(-0.1f, 0, 0));
}

}  // namespace

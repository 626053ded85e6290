/*
 * Sets up small scenes of boxes, zones, a character and a ball, and checks what physics queries
 * and the simulation make of them. Queries are asked directly, without running a frame first,
 * while movement and trigger events need frames to pass. TriggerRecorder turns trigger callbacks
 * into strings such as "+Zone" and "-Zone", so that tests can compare both which events came and
 * in what order.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "support/Scenery.h"

namespace {

using PhysicsTest = EngineTest;

struct TriggerRecorder : Component, TriggerListener {
    void OnTriggerEnter(Collider& other) override {
        events.push_back("+" + other.Name());
        // Once its object is destroyed the Ref tests false, so this happens on the first entry and
        // is skipped on later ones.
        if (destroyOnEnter) DestroyImmediate(destroyOnEnter);
    }
    void OnTriggerExit(Collider& other) override { events.push_back("-" + other.Name()); }

    // Empties the list as it returns it, so each call reports just what happened since the one
    // before.
    std::vector<std::string> Step() {
        RunFrames(2);
        return std::exchange(events, {});
    }

    std::vector<std::string> events;
    Ref<SceneObject> destroyOnEnter;
};

Ref<BoxCollider> AddZone(std::string name, Vector3 center, Vector3 size, Vector3 angles = {}) {
    auto zone = AddBox(center, size, angles);
    zone->SetName(std::move(name));
    zone->SetTrigger(true);
    return zone;
}

Ref<RigidBody> AddBall(Vector3 position) {
    const auto ball = Spawn(R"({"name": "Ball", "components": [
        {"type": "Vessa.SphereCollider", "radius": 0.1}, {"type": "Vessa.RigidBody"}]})");
    ball->GetTransform().SetPosition(position);
    return ball->GetComponent<RigidBody>();
}

TEST_F(PhysicsTest, RaysMeetEachShapeAtItsScaledSurface) {
    // The distances follow from position 10 and scale 2. The box spans 0 to 2 on its own z axis,
    // so its front stays at 10. The capsule's radius of 0.25 becomes 0.5, so it is met at 9.5.
    const std::pair<std::string_view, float> shapes[] = {
        {R"("Vessa.BoxCollider", "size": [1, 1, 2], "center": [0, 0, 1])", 10},
        {R"("Vessa.SphereCollider")", 9},
        {R"("Vessa.CapsuleCollider", "radius": 0.25)", 9.5f},
        {R"("Vessa.MeshCollider", "sharedMesh": "@builtin/Cube")", 9},
        {R"("Vessa.MeshCollider", "sharedMesh": "@builtin/Cube", "convex": true)", 9},
    };
    for (const auto& [shape, distance] : shapes) {
        SCOPED_TRACE(shape);
        const auto object =
            Spawn(Format(R"({{"position": [0, 0, 10], "scale": [2, 2, 2], "components": [{{"type": {0}}}]}})", shape));
        const auto hit = Physics::Raycast({});
        ASSERT_TRUE(hit);
        EXPECT_THAT(hit->point, IsAt(0, 0, distance));
        EXPECT_THAT(hit->normal, IsAt(0, 0, -1));
        EXPECT_FALSE(Physics::Raycast({}, distance - 0.01f));
        EXPECT_FALSE(Physics::Raycast({{1.01f, 0, 0}}));
        // The centre lies 1 in front of the surface, so a radius of 1.01 reaches it and 0.99 falls
        // short.
        EXPECT_THAT(Physics::OverlapSphere({0, 0, distance - 1}, 1.01f), SizeIs(1));
        EXPECT_THAT(Physics::OverlapSphere({0, 0, distance - 1}, 0.99f), IsEmpty());
        DestroyImmediate(object);
    }
}

TEST_F(PhysicsTest, QueriesSeeMovesLayersAndSwitchesAtOnce) {
    const auto far = AddBox({0, 0, 9}, Vector3::one, {}, 8);
    const auto near = AddZone("Near", {0, 0, 5}, Vector3::one);
    AddBox({}, Vector3::one);  // The rays start in this one.
    EXPECT_EQ(Physics::Raycast({})->collider, near);
    EXPECT_EQ(Physics::Raycast({}, 20, Layers::MaskOf(8))->collider, far);
    EXPECT_EQ(Physics::Linecast({}, {0, 0, 20}, -1, QueryTriggers::Ignore)->collider, far);

    const auto parent = SceneObject::Create();
    far->GetTransform().SetParent(parent->GetTransform());
    // No frame runs between this move and the query. The far box goes from z = 9 to 2, and its
    // front face, half a unit nearer, is met at 1.5.
    parent->GetTransform().SetPosition({0, 0, -7});
    EXPECT_NEAR(
        Lua("return Vessa.Physics.Linecast(Vessa.Vector3(0, 0, 0), Vessa.Vector3(0, 0, 9)).distance").AsNumber(), 1.5,
        1e-3);
    parent->SetActive(false);
    near->Owner().SetLayer(Layers::kIgnoreRaycast);
    // What remains is the box around the origin, and a ray does not report a shape that it starts
    // in.
    EXPECT_FALSE(Physics::Raycast({}));
}

TEST_F(PhysicsTest, AbsurdValuesBreakNothing) {
    AddFloor();
    const auto walker = AddCharacter();
    const auto ball = AddBall({3, 1, 0});
    for (const float value : {NAN, INFINITY, -1.0f, 0.0f, 1e30f}) {
        AddBox({3, 0, 0}, Vector3::one * value);
        walker->SetRadius(value);
        walker->skinWidth = walker->stepOffset = walker->slopeLimit = ball->drag = value;
        walker->Move({0.1f, -0.1f, 0});
        Physics::Raycast({Vector3::one * value, Vector3::one * value}, value);
        Physics::OverlapSphere({}, value);
        RunFrames(2);
    }
    EXPECT_THAT(ErrorOf([&] { walker->Move({NAN, 0, 0}); }), HasSubstr("finite"));
    EXPECT_THAT(ErrorOf([&] { ball->SetVelocity({INFINITY, 0, 0}); }), HasSubstr("finite"));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(PhysicsTest, TriggersGoByTrueShapeAndReportEachColliderOnce) {
    const auto zone = AddZone("Zone", {10, 1, 0}, {4, 2, 4}, {0, 45, 0});
    // An offset of 2.4 on both axes is within the bounding box of the turned zone, which reaches 2
    // × √2 = 2.83. Along the zone's own axis it is 3.39, well beyond the half size of 2.
    const auto walker = AddCharacter({12.4f, 0, 2.4f});
    walker->Owner().AddComponent<SphereCollider>()->SetTrigger(true);
    const auto recorder = walker->Owner().AddComponent<TriggerRecorder>();
    const auto zoneRecorder = zone->Owner().AddComponent<TriggerRecorder>();
    EXPECT_THAT(recorder->Step(), IsEmpty()) << "it is only within the zone's bounding box";

    walker->Move({-2, 0, -2});
    EXPECT_THAT(recorder->Step(), ElementsAre("+Zone"));
    EXPECT_THAT(recorder->Step(), IsEmpty());
    EXPECT_THAT(zoneRecorder->events, Contains("+Character"));
    zone->SetEnabled(false);
    EXPECT_THAT(recorder->Step(), ElementsAre("-Zone"));
    zone->SetEnabled(true);
    EXPECT_THAT(recorder->Step(), ElementsAre("+Zone"));

    AddZone("First", {}, Vector3::one);
    recorder->destroyOnEnter = AddZone("Doomed", {}, Vector3::one)->Owner();
    walker->GetTransform().SetPosition({});
    // The recorder destroys Doomed while it is being told of First, so Doomed must not be reported
    // at all. The exit from the old zone comes ahead of the new entry.
    EXPECT_THAT(recorder->Step(), ElementsAre("-Zone", "+First"));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(PhysicsTest, AKickedBallRollsThroughAGoalAndStopsAtAThinNet) {
    AddFloor();
    const auto goal = AddZone("Goal", {0, 1, 5}, {2, 2, 0.5f})->Owner().AddComponent<TriggerRecorder>();
    AddBox({0, 1, 6}, {4, 2, 0.02f});
    const auto ball = AddBall({0, 1, 0});
    RunSeconds(1.5f);
    EXPECT_THAT(PositionOf(ball), IsAt(0, 0.1f, 0, 0.01f));

    // At a speed of 15 the ball covers 0.3 in a step of 0.02 s. That is more than the net and the
    // ball together, 0.02 + 0.2, so comparing positions step by step could miss the net.
    ball->SetVelocity({0, 0, 15});
    RunSeconds(0.6f);
    ball->drag = 10;
    RunSeconds(2);
    EXPECT_THAT(goal->events, Contains("+Ball"));
    EXPECT_THAT(PositionOf(ball).z, AllOf(testing::Gt(5), testing::Lt(6)));
    EXPECT_LT(ball->Velocity().Magnitude(), 0.01f);

    ball->SetKinematic(true);
    ball->GetTransform().SetPosition({0, 3, 0});
    RunSeconds(0.5f);
    EXPECT_THAT(PositionOf(ball), IsAt(0, 3, 0));
    // A drag of 10 would still brake the fall. Without it, half a second gives 9.81 × 0.5² / 2 =
    // 9.81 / 8, about 1.23, and the tolerance leaves room for moving in steps.
    ball->drag = 0;
    ball->SetKinematic(false);
    RunSeconds(0.5f);
    EXPECT_THAT(PositionOf(ball), IsAt(0, 3 - 9.81f / 8, 0, 0.15f));
}

}  // namespace

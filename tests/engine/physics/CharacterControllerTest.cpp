/*
 * Drives a character controller through walls, stairs, slopes, mesh floors and clutter, and checks
 * where it ends and which flags it returns. Box, Feet and PlaceAt work relative to the test's
 * parameter, so the same numbers hold at both places. Walk pairs a stride with a fall where the
 * stride did not end plainly on the ground, while tests that call Move directly show what a single
 * move does.
 */
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "support/Scenery.h"

namespace {

using enum CollisionFlags;

// How far the walker's axis stays from a wall that it touches: its radius plus the gap that it
// keeps.
constexpr float kReach = kBodyRadius + kSkin;
constexpr Vector3 kFall{0, -0.04f, 0};

struct HitRecorder : Component, ControllerHitListener {
    void OnControllerHit(const ControllerHit& hit) override { hits.push_back(hit); }
    std::vector<ControllerHit> hits;
};

/// Everything is tried at the origin, and where floats are as coarse as in the largest venues.
class CharacterControllerTest : public EngineTest, public testing::WithParamInterface<Vector3> {
protected:
    Ref<BoxCollider> Box(Vector3 center, Vector3 size, Vector3 angles = {}) {
        return AddBox(GetParam() + center, size, angles);
    }
    // The walker hovers one skin above what it stands on. Taking that off gives 0 on the floor;
    // PlaceAt adds it back.
    Vector3 Feet() const { return PositionOf(walker) - GetParam() - Vector3::up * kSkin; }
    void PlaceAt(Vector3 feet) { walker->GetTransform().SetPosition(GetParam() + feet + Vector3::up * kSkin); }
    /// As the avatar does it.
    void Walk(Vector3 stride, int steps) {
        for (int i = 0; i < steps; ++i) {
            // Below together with Sides is not equal to Below, so a walker pressed against a wall
            // is also pushed down.
            if (walker->Move(stride) != Below) walker->Move(kFall);
        }
    }

    // The floor is declared before the walker, since members are initialised in this order and the
    // walker should find ground beneath it.
    Ref<BoxCollider> floor = AddFloor(GetParam());
    Ref<CharacterController> walker = AddCharacter(GetParam());
};

// At z = 2281 neighbouring floats lie 2^-12, about 0.00024, apart, so tolerances much finer than
// that demand an unchanged coordinate there.
INSTANTIATE_TEST_SUITE_P(Places, CharacterControllerTest, testing::Values(Vector3{}, Vector3{-417, 176, 2281}));

TEST_P(CharacterControllerTest, FlagsNameExactlyWhatStoppedTheMove) {
    const auto wall = Box({2, 2, 0}, {1, 4, 10});
    Box({0, 3, 0}, {10, 1, 10});
    const auto recorder = walker->Owner().AddComponent<HitRecorder>();

    EXPECT_EQ(walker->Move(kFall), Below);
    EXPECT_EQ(walker->Move({0, 0.1f, 0}), None);
    EXPECT_EQ(walker->Move({0, 5, 0}), Above);
    // The ceiling's underside is at 2.5 and the body is 1.8 high. One skin is the gap above the
    // head, the other is the one that Feet takes off.
    EXPECT_THAT(Feet(), IsAt(0, 2.5f - 1.8f - 2 * kSkin, 0));

    // The floor and the ceiling may have been reported by the moves above.
    recorder->hits.clear();
    EXPECT_EQ(walker->Move({50, 0, 0}), Sides);
    ASSERT_THAT(recorder->hits, SizeIs(1));
    EXPECT_EQ(recorder->hits[0].collider, wall);
    EXPECT_THAT(recorder->hits[0].normal, IsAt(-1, 0, 0));

    EXPECT_EQ(walker->Move({0, -5, 0}), Below) << "the wall beside it is not in the way";
    // The move is level, so the ground must be noticed without a push downwards.
    EXPECT_EQ(walker->Move({0.1f, 0, 0}), Below | Sides);
    EXPECT_THAT(Feet(), IsAt(1.5f - kReach, 0, 0));
}

TEST_P(CharacterControllerTest, SlidesAlongAWallOfPiecesAndComesToRestInASharpCorner) {
    // Twelve separate boxes form one face at x = 0.5. Their joints must not stop a walker that
    // slides along it.
    for (int z = 0; z < 12; ++z) Box({1, 1, static_cast<float>(z)}, {1, 2, 1});
    // Turned by 30 degrees, this meets the wall near z = 9.9 and leaves a narrow wedge.
    Box({0, 1, 9}, {0.2f, 2, 8}, {0, 30, 0});
    Walk({0.07f, 0, 0.07f}, 10);
    for (int i = 0; i < 60; ++i) {
        const Vector3 before = Feet();
        Walk({0.07f, 0, 0.07f}, 1);
        ASSERT_THAT(Feet(), IsAt(0.5f - kReach, 0, before.z + 0.07f, 2e-3f)) << i;
    }
    // From about z = 4.9, a hundred steps of 0.1 would lead to 14.9 if nothing held the walker.
    Walk({0.02f, 0, 0.1f}, 100);
    const Vector3 cornered = Feet();
    EXPECT_LT(cornered.z, 9);
    for (int i = 0; i < 20; ++i) {
        Walk({0.02f, 0, 0.1f}, 1);
        // Opposing walls could push it to and fro without end; at rest it must not tremble.
        ASSERT_THAT(Feet(), IsNear(cornered, 1e-4f));
    }
}

TEST_P(CharacterControllerTest, TakesStairsBothWaysAtAnyPaceWithoutLeavingTheGround) {
    // The stairs rise by 0.28 every 0.3, from a first face at z = 1.3 to a top at 1.4. Each box is
    // 10 deep, so the last carries the walker at z = 4.
    for (int i = 1; i <= 5; ++i) Box({0, 0.28f * i - 0.14f, 6 + 0.3f * i}, {4, 0.28f, 10});
    for (const float pace : {0.1f, 0.01f}) {
        PlaceAt({});
        const int steps = Math::RoundToInt(4 / pace);
        // No fall is added here, so Move itself has to follow the steps up and down; None would
        // mean a moment in the air.
        for (int i = 0; i < steps; ++i) ASSERT_EQ(walker->Move({0, 0, pace}), Below) << pace << " at " << Feet();
        EXPECT_THAT(Feet(), IsAt(0, 1.4f, 4, 0.05f));
        for (int i = 0; i < steps; ++i) ASSERT_EQ(walker->Move({0, 0, -pace}), Below) << pace << " at " << Feet();
        EXPECT_THAT(Feet(), IsAt(0, 0, 0, 0.05f));
    }
}

TEST_P(CharacterControllerTest, DoesNotClimbALedgeAboveItsStepOffsetNorSqueezeUnderALintel) {
    // At 0.34 this is just higher than the stairs of 0.28 that the walker does climb.
    Box({0, 0.17f, 2}, {2, 0.34f, 2});
    Walk({0, 0, 0.1f}, 50);
    EXPECT_THAT(Feet(), IsAt(0, 0, 1 - kReach, 5e-3f));

    Box({0, 0.1f, -2}, {2, 0.2f, 2});
    // The step at 0.2 is low enough, but the lintel's underside at 1.9 leaves 1.7 for a body of
    // 1.8.
    Box({0, 2.4f, -2}, {2, 1, 2});
    Walk({0, 0, -0.1f}, 50);
    EXPECT_GT(Feet().z, -1);
}

TEST_P(CharacterControllerTest, WalksAndStandsOnAGentleSlopeButSlipsOffASteepOne) {
    Box({0, 0, 2}, {4, 0.01f, 20}, {-35, 0, 0});
    Walk({0, 0, 0.1f}, 50);
    const Vector3 standing = Feet();
    // 50 steps of 0.1 make 5, so the slope must not shorten the level part of the stride.
    EXPECT_NEAR(standing.z, 5, 0.02f);
    EXPECT_GT(standing.y, 2);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(walker->Move(kFall), Below);
    EXPECT_THAT(Feet(), IsNear(standing, 1e-3f));
    for (int i = 0; i < 50; ++i) ASSERT_EQ(walker->Move({0, 0, -0.1f}), Below) << "it must not hop downhill";

    Box({20, 0, 2}, {4, 0.01f, 20}, {-55, 0, 0});
    PlaceAt({20, 0, 0});
    Walk({0, 0, 0.1f}, 80);
    EXPECT_NEAR(Feet().y, 0, 2e-3f);
    PlaceAt({20, 3, 3});
    // If the steep face counted as Below, Walk would skip the fall and the walker would hang
    // there.
    Walk({}, 200);
    EXPECT_NEAR(Feet().y, 0, 2e-3f);
    EXPECT_EQ(walker->Flags(), Below);
}

TEST_P(CharacterControllerTest, CrossesTheSeamsOfAMeshFloorWithoutABump) {
    MeshData tiles{.subMeshes = {{}}};
    for (int i = 0; i < 400; ++i) {
        const int column = i % 20, row = i / 20;
        const Vector3 corner{static_cast<float>(column), 0, static_cast<float>(row)};
        // Each tile brings its own four vertices and shares none, so every seam is a true edge
        // between separate triangles.
        const auto first = static_cast<std::uint32_t>(tiles.positions.size());
        for (const Vector3 offset : {Vector3{}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}})
            tiles.positions.push_back(corner + offset);
        for (const std::uint32_t index : {0, 1, 2, 0, 2, 3}) tiles.subMeshes[0].push_back(first + index);
    }
    const auto ground = SceneObject::Create()->AddComponent<MeshCollider>();
    ground->SetSharedMesh(New<Mesh>(tiles));
    ground->GetTransform().SetPosition(GetParam() - Vector3{1, 0, 1});
    // Halved, the 20 by 20 tiles cover 10 by 10 units from (-1, -1). The walk of 6.4 by 4 stays on
    // them and crosses many seams.
    ground->GetTransform().SetLocalScale({0.5f, 1, 0.5f});
    // The mesh alone must carry the walker, or the flat box would hide its seams.
    floor->SetEnabled(false);

    for (int i = 0; i < 80; ++i) {
        const Vector3 before = Feet();
        ASSERT_EQ(walker->Move({0.08f, 0, 0.05f}), Below);
        ASSERT_THAT(Feet(), IsAt(before.x + 0.08f, 0, before.z + 0.05f));
    }
}

TEST_P(CharacterControllerTest, NeverEndsInsideAnythingHoweverItIsDriven) {
    Random::Seed(3);
    for (const float side : {-4.0f, 4.0f}) {
        // The walls are 9 long at a distance of 4, so they overlap at the corners and leave no
        // gap.
        Box({side, 10, 0}, {0.05f, 20, 9});
        Box({0, 10, side}, {9, 20, 0.05f});
    }
    for (int i = 0; i < 14; ++i) {
        const Vector3 place = Vector3{2.6f, 0, 2.6f} * Vector3{std::sin(i * 1.0f), 0, std::cos(i * 1.0f)};
        Box(place, Vector3::one * 0.3f + Abs(Random::InsideUnitSphere()) * 2, Random::InsideUnitSphere() * 90);
    }
    walker->GetTransform().SetPosition(GetParam() + Vector3::down * 0.5f);  // Half sunk, as after a careless spawn.
    for (int turn = 0; turn < 150; ++turn) {
        // Every tenth turn strides may be up to 1 long, twenty times a wall's thickness, so
        // checking only the end of a move would let the walker through.
        const Vector3 stride = Random::InsideUnitSphere() * (turn % 10 == 0 ? 1.0f : 0.2f);
        for (int i = 0; i < 10; ++i) {
            Walk({stride.x, std::min(stride.y, 0.05f), stride.z}, 1);
            // The overlap query needs the position in the world, which Feet does not give.
            const Vector3 feet = PositionOf(walker);
            // The one collider allowed in the walker's own volume is the walker itself.
            ASSERT_THAT(Physics::OverlapCapsule(feet + Vector3::up * 0.3f, feet + Vector3::up * 1.5f, kBodyRadius),
                        SizeIs(1));
            ASSERT_LT(std::max(std::abs(Feet().x), std::abs(Feet().z)), 4);
        }
    }
}

}  // namespace

/*
 * Follows a target with a free-look rig and checks where the eye, an object with a CameraBrain,
 * ends up. The fixture spawns target, eye and rig together and keeps references to them. The tests
 * then steer the rig's axes or move the target, run frames and compare positions.
 */
#include "engine/render/Camera.h"
#include "engine/rig/FreeLookCamera.h"
#include "support/TestSupport.h"

namespace {

struct FixedStepMover : Component {
    void OnFixedStep() override { GetTransform().Translate({0.1f, 0, 0}); }
};

class FreeLookCameraTest : public EngineTest {
protected:
    Ref<SceneObject> scene = Spawn(R"({"children": [
        {"name": "Target", "position": [10, 0, 0]},
        {"name": "Eye", "components": [{"type": "Vessa.Camera", "enabled": false}, {"type": "Vessa.CameraBrain"}]},
        {"name": "Rig", "components": [{"type": "Vessa.FreeLookCamera", "follow": "#Target", "fieldOfView": 40,
            "topOrbit": {"height": 5, "radius": 1}, "middleOrbit": {"height": 2, "radius": 4}, "xAxis": {"value": 90}}]}
    ]})");
    Transform& target = *scene->GetTransform().Find("Target");
    Transform& eye = *scene->GetTransform().Find("Eye");
    FreeLookCamera& rig = *scene->GetComponentInChildren<FreeLookCamera>();
};

TEST_F(FreeLookCameraTest, AxesMoveTheCameraOverTheOrbitsUntilAHigherPriorityTakesOver) {
    RunFrames(1);
    // A heading of 90 looks along +x, so the eye sits 4 behind the target, at 10 - 4 = 6, and at
    // the middle orbit's height of 2.
    EXPECT_THAT(eye.Position(), IsAt(6, 2, 0));
    EXPECT_THAT(eye.Forward(), IsNear((target.Position() - eye.Position()).Normalized(), 1e-3f));
    EXPECT_EQ(eye.GetComponent<Camera>()->fieldOfView, 40);

    rig.xAxis.maxSpeed = 90;
    rig.xAxis.inputValue = rig.yAxis.inputValue = 2;
    RunSeconds(1);
    rig.xAxis.inputValue = 0;
    RunSeconds(1);
    // An input of 2 at speed 90 turns 180 degrees in the second, from 90 to 270, which wraps to
    // -90. The eye is now on the target's other side at 10 + 1 = 11, on the top orbit.
    EXPECT_NEAR(rig.xAxis.value, -90, 0.5f);
    EXPECT_THAT(eye.Position(), IsAt(11, 5, 0, 0.02f));

    Spawn(R"({"position": [1, 2, 3], "components": [{"type": "Vessa.VirtualCamera", "priority": 11}]})");
    RunFrames(1);
    EXPECT_THAT(eye.Position(), IsAt(1, 2, 3));
}

TEST_F(FreeLookCameraTest, ATargetThatMovesInFixedStepsTrailsWithoutShakingInThePicture) {
    target.Owner().AddComponent<FixedStepMover>();
    RunSeconds(3);
    const Vector3 seen = eye.InverseTransformPoint(target.Position());
    EXPECT_GT(target.Position().x - eye.Position().x, 4.5f);
    for (int i = 0; i < 12; ++i) {
        RunFrames(1);
        // The target jumps by 0.1 in a fixed step, a hundred times this tolerance, so the eye has
        // to move in time with it.
        ASSERT_THAT(eye.InverseTransformPoint(target.Position()), IsNear(seen, 1e-3f));
    }
}

}  // namespace

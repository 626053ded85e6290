/*
 * Spawns small pieces of scenery from JSON, runs frames or seconds and measures the outcome: how
 * far spinners and swings have turned, how the road arrow stretches, scrolls and switches the
 * venue part, and which file the video plane is given. Expected values follow from a known number
 * of frames, a known stretch of time or the place of the avatar.
 */
#include "bridge/session/PlayerManager.h"
#include "engine/render/Renderer.h"
#include "engine/video/VideoPlayer.h"
#include "world/WorldTest.h"
#include "world/scenery/MapRoadArrow.h"
#include "world/scenery/Spinners.h"

namespace {

class SceneryTest : public WorldTest {
protected:
    // The text goes straight into the JSON array, so it may also hold several components parted by
    // commas.
    static Ref<SceneObject> With(const std::string& component) {
        return Spawn(R"({"components": [)" + component + "]}");
    }
    // Brings the angle into the half turn on either side of zero: 340 is read as -20, which the
    // lower limit of the swings needs.
    static float Angle(const Ref<SceneObject>& object, int axis) {
        return Math::DeltaAngle(0, object->GetTransform().EulerAngles()[axis]);
    }
    // The guide is the name of the root, two levels above the object that carries the arrow.
    static Ref<MapRoadArrow> ArrowOfGuide(const std::string& guide) {
        return Spawn(R"({"name": ")" + guide + R"(", "children": [{"children": [{"scale": [0.1, 1, 1], "components": [
            {"type": "Vessa.MeshRenderer"}, {"type": "MapRoadArrow", "staticArrow": false}]}]}]})")
            ->GetComponentInChildren<MapRoadArrow>();
    }
};

TEST_F(SceneryTest, SpinnersTurnByTheFrameOrByTheClock) {
    const auto free = With(R"({"type": "RotateGameObject", "rot_speed_y": 100})");
    const auto held = With(R"({"type": "RotateGameObject", "rot_speed_y": 100, "rotateState": "Controllable"})");
    const auto simple = With(R"({"type": "RotationSystem", "simpleRotation": true, "axis": "Y"})");
    const auto gone = With(R"({"type": "SelfRotate", "y": 10})"), timed = With(R"({"type": "SelfRotate", "y": 10})");
    DestroyImmediate(gone);
    RunFrames(5, 0.2f);
    held->GetComponent<RotateGameObject>()->IsRotate = true;
    RunFrames(5, 0.1f);
    // Ten frames have run, 5 * 0.2 + 5 * 0.1 = 1.5 seconds in all. The free one turned 2 degrees a
    // frame whatever its length, the held one did so for the five frames after its switch, and the
    // timed one made 10 * 1.5 = 15.
    EXPECT_NEAR(Angle(free, 1), 20, 0.01f);
    EXPECT_NEAR(Angle(held, 1), 10, 0.01f);
    EXPECT_NEAR(Angle(simple, 1), 6, 0.01f);
    EXPECT_NEAR(Angle(timed, 1), 15, 0.01f);
    timed->SetActive(false);
    EXPECT_FALSE(SelfRotateManager::Instance().IsEnabled());
}

TEST_F(SceneryTest, SwingsKeepTurningBackAtTheirLimits) {
    for (const char* swing :
         {R"({"type": "RotationSystem", "axis": "Z", "minAngle": -20, "maxAngle": 30, "smoothTime": 0.5})",
          R"({"type": "RotationObject", "rotateAxis": "Z", "minZ": -20, "maxZ": 30, "speed": 90,
                                  "overclocking": 200, "smoothly": 0.05})"}) {
        const auto object = With(swing);
        // Five seconds pass first, so a swing that comes to rest after a while would show too
        // small a range below.
        RunSeconds(5);
        float least = 0, most = 0;
        for (int frame = 0; frame < 300; ++frame) {
            RunFrames(1);
            least = std::min(least, Angle(object, 2));
            most = std::max(most, Angle(object, 2));
        }
        EXPECT_NEAR(least, -20, 1) << swing;
        EXPECT_NEAR(most, 30, 1) << swing;
    }
}

TEST_F(SceneryTest, TheArrowStretchesToTheAvatarAndScrollsOnlyWhileItIsNear) {
    Transform& hero = Spawn(R"({"tag": "Player", "position": [0, 0, 8]})")->GetTransform();
    const auto arrow = ArrowOfGuide("1");
    const Ref<Material> material = arrow->GetComponent<Renderer>()->SharedMaterial();
    arrow->SetLine({}, 1, nullptr);
    RunFrames(3);
    // Halfway from the start of the line to the avatar is 8 / 2 = 4, and the length of 8 gives a
    // scale of 0.8. At this distance the texture does not move.
    EXPECT_THAT(arrow->GetTransform().Position(), IsAt(1, 0, 4));
    EXPECT_THAT(arrow->GetTransform().LocalScale(), IsAt(0.1f, 0.1f, 0.8f));
    EXPECT_EQ(material->MainTextureOffset(), Vector2::zero);

    // Headings run from +z towards +x and are compared as plain numbers: the third place gives
    // 225, not the equal -135. Straight above there is no direction along the ground, and the
    // result is 0.
    for (const auto& [place, heading] : {std::pair<Vector3, float>{{-2, 0, 0}, -90},
                                         {{0, 0, -2}, 180},
                                         {{-2, 0, -2}, 225},
                                         {{2, 0, -2}, 135},
                                         {{0, 2, 0}, 0}}) {
        hero.SetPosition(place);
        RunFrames(1);
        EXPECT_NEAR(arrow->CalLineAngle(), heading, 0.01f);
    }
    EXPECT_NEAR(material->MainTextureOffset().y, -0.04f, 1e-4f);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(SceneryTest, ArrivalSwitchesTheVenuePartByGuideAndSize) {
    Spawn(R"({"tag": "Player"})");
    Lua("function OnTriggerChangeShowRoom() end");
    const struct {
        const char *guide, *size;
        int from, to;
    } cases[] = {{"1", "s", 1, 1}, {"1", "m", 1, 2}, {"3", "l", 2, 2}, {"2", "l", 2, 1}};
    for (const auto& [guide, size, from, to] : cases) {
        // The session is shared by all cases, so each sets both the size and the venue part before
        // its arrow is made.
        PlayerManager::Instance().SetMaxVenueSize(size);
        PlayerManager::Instance().SetCurrentVenue(from);
        int arrivals = 0;
        const auto arrow = ArrowOfGuide(guide);
        arrow->SetLine({0, 0, 0.5f}, 1, [&] { ++arrivals; });
        arrow->RefreshLine();
        // The callback runs only if the part changes: guide 1 leads from 1 to 2 with size m, but
        // stays at 1 with size s.
        EXPECT_EQ(arrivals, from != to ? 1 : 0) << guide << size;
        EXPECT_EQ(PlayerManager::Instance().GetCurrentVenue(), to) << guide << size;
    }

    const auto loose =
        With(R"({"type": "Vessa.MeshRenderer"}, {"type": "MapRoadArrow"})")->GetComponent<MapRoadArrow>();
    bool arrived = false;
    // This arrow has no parents whose name could give a guide.
    EXPECT_NO_THROW(loose->SetLine({0, 0, 0.5f}, 1, [&] { arrived = true; }));
    EXPECT_FALSE(arrived);
}

TEST_F(SceneryTest, TheAppsVideoStartsWithItsPlayerAndEndsWithIt) {
    const auto plane = Spawn(R"({"name": "Plane", "components": [{"type": "Vessa.VideoPlayer", "playOnEnable": false}],
        "children": [{"components": [{"type": "VideoPiecesPlayer", "videoPlayerPlane": "#Plane"}]}]})");
    RunFrames(1);
    EXPECT_EQ(plane->GetComponent<VideoPlayer>()->Url(), folder / "app/zxgc_lusTaroh.mp4");
    // The plane outlives its child, so the address has to be cleared as the child goes.
    DestroyImmediate(plane->GetTransform().GetChild(0).Owner());
    EXPECT_EQ(plane->GetComponent<VideoPlayer>()->Url(), "");
}

}  // namespace

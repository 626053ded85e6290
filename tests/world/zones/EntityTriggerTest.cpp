/*
 * Walks an avatar into and out of trigger zones and checks what follows: script calls, the state
 * of a door, the venue data, materials, sounds and the tags of boards. AddZone puts a box at the
 * origin, under the door, and WalkTo moves the avatar and returns the effects of that walk alone.
 * A large table covers the kinds of zone, and the later tests take single kinds in detail. The
 * avatar starts at x = -5, outside the box, and a test that uses several zones destroys each
 * before adding the next.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "streaming/TestAssets.h"
#include "support/MixMeter.h"
#include "world/Venue.h"
#include "world/boards/BoardDisplay.h"
#include "world/football/WorldCupManager.h"
#include "world/materials/MaterialManager.h"
#include "world/zones/EntityTrigger.h"
#include "world/zones/ZoneActions.h"

namespace {

using namespace GameLogic;

// Stands for a box that carries no TriggerInstance at all.
constexpr int kNoInstance = 0;
enum Circumstance { kOrdinary, kDriving, kLocked, kVoted };

struct Case {
    int kind;
    /// The scripts' calls, after the state that the door has taken.
    std::vector<std::string> entering, leaving;
    Circumstance circumstance = kOrdinary;
    // Most rows keep 7, which is why it turns up in the expected calls. Kind 3 also runs with 13
    // and 14, which lead to a ticket check instead of a change of room.
    int target = 7;
};

// These strings must stay above kCases: objects in one source file are initialised in the order of
// their definitions, and the table copies them.
const std::string kOpen = "door_open", kClose = "door_close";
const std::string kPhotoIn = "OnTriggerScenePhoto(1, 7, nil)", kPhotoOut = "OnTriggerScenePhoto(2, 7, nil)";

std::string Transfer(int kind) {
    // The vector matches the TransferPos that AddZone gives to each instance.
    return Format("DoSceneTransfer({0}, {1})", kind, Vector3{1, 2, 3});
}

// Rows that repeat a kind show what a circumstance changes. Driving makes kinds 3 and 23 open the
// door without asking the scripts, the lock silences kind 2 and the bare box but not kind 17, and
// a vote already cast removes only the entering call of kind 11.
const Case kCases[] = {
    {1, {"OnTriggerNpcStaffInteract(true)"}, {"OnTriggerNpcStaffInteract(false)"}},
    {2, {kOpen}, {kClose}},
    {2, {}, {}, kLocked},
    {3, {"OnTriggerChangeShowRoom(7)"}, {}},
    {3, {"OnTriggerCheckTicket(13)"}, {}, kOrdinary, 13},
    {3, {"OnTriggerCheckTicket(14)"}, {}, kOrdinary, 14},
    {3, {kOpen}, {}, kDriving},
    {4, {}, {}},
    {5, {"OnTriggerBumperCar(7, 1)"}, {"OnTriggerBumperCar(7, 2)"}},
    {6, {Transfer(6)}, {}},
    {7, {kPhotoIn}, {kPhotoOut}},
    {8, {"OnTriggerTrampoline(7, 1)"}, {"OnTriggerTrampoline(7, 2)"}},
    {9, {"OnTriggerEightDiagramsArray(7, 1)"}, {"OnTriggerEightDiagramsArray(7, 2)"}},
    {10, {"OnTriggerIronTreeFlower(7, 1)"}, {"OnTriggerIronTreeFlower(7, 2)"}},
    {11, {kPhotoIn}, {kPhotoOut}},
    {11, {}, {kPhotoOut}, kVoted},
    {12, {Transfer(12)}, {}},
    {13, {"OnCommonTrigger(13, 1, 7)"}, {"OnCommonTrigger(13, 2, 7)"}},
    {14, {"OnTriggerNpcActivityInteract(true)", kPhotoIn}, {"OnTriggerNpcActivityInteract(false)", kPhotoOut}},
    {15, {Transfer(15)}, {}},
    {16, {Transfer(16)}, {}},
    {17, {kOpen}, {kClose}, kLocked},
    {18, {kOpen}, {}},
    {19, {kOpen}, {}},
    {20, {kOpen, "OnTriggerCatchPig(true, Zone)"}, {"OnTriggerCatchPig(false, Zone)"}},
    {21, {kOpen}, {}},
    {22, {kPhotoIn}, {kPhotoOut}},
    {23, {"OnTriggerCheckDidTicket(7)"}, {}},
    {23, {kOpen}, {}, kDriving},
    {24, {"OnTriggerCheckDidTicket(100)"}, {kPhotoOut}},
    {25, {kOpen}, {}},
    {26, {kOpen, "OnTriggerMoon(true)"}, {"OnTriggerMoon(false)"}},
    {27, {kOpen}, {}},
    {kNoInstance, {kOpen}, {}},
    {kNoInstance, {}, {}, kLocked},
};

class EntityTriggerTest : public VenueTest {
protected:
    EntityTriggerTest() {
        avatar->Owner().SetTag("Player");
        avatar->Owner().AddComponent<EntityTrigger>();
        Session().SetMaxVenueSize("l");
    }

    /// At the origin, below the door.
    template <class Instance = TriggerInstance>
    Ref<Instance> AddZone(int kind) {
        // The box spans -1 to 1 along x and z, so a walk to x = 0 enters it and one to x = -5 or 3
        // leaves it.
        zone = AddBox({0, 1, 0}, {2, 2, 2});
        zone->SetName("Zone");
        zone->SetTrigger(true);
        zone->GetTransform().SetParent(door->GetTransform());
        // `zone` is already set here, so a caller can still walk into the box and destroy it.
        if (kind == kNoInstance) return nullptr;
        auto instance = zone->Owner().AddComponent<Instance>();
        instance->TriggerType = kind;
        instance->TransferPos = {1, 2, 3};
        return instance;
    }

    /// What happens on the way.
    Texts WalkTo(float x, float z = 0) {
        // The door is put to rest and switched off before the move. If it is enabled and in one of
        // the two states afterwards, the zone must have played it during this walk.
        door->Play("rest");
        door->SetEnabled(false);
        avatar->Move((Vector3{x, 0, z} - PositionOf(avatar)).Flat());
        // The frames give physics time to notice the overlap and the components time to answer it.
        RunFrames(3);
        Texts effects = TakeCalls();
        for (const std::string& state : {kOpen, kClose}) {
            // The state goes to the front whatever the real order was, because the table lists it
            // first.
            if (door->IsEnabled() && door->CurrentStateInfo().IsName(state)) effects.insert(effects.begin(), state);
        }
        return effects;
    }

    Ref<CharacterController> avatar = AddCharacter({-5, 0, 0});
    Ref<Animator> door = AddAnimator(*SceneObject::Create("Door"));
    Ref<BoxCollider> zone;
};

TEST_F(EntityTriggerTest, EveryKindOfZoneDoesItsOwnOnEnteringAndLeaving) {
    // Defined for real, this returns an answer, true for a single id, and adds nothing to the
    // noted calls.
    Lua("function IsActivityRunning(id) return id == 100007 end");
    for (const Case& each : kCases) {
        SCOPED_TRACE(Format("kind {0}, circumstance {1}", each.kind, each.circumstance));
        // The three circumstances are written afresh for each row, so that none carries over from
        // the row before.
        Session().IsDriverCar = each.circumstance == kDriving;
        WorldCupManager::Instacne().m_RoleVoteChampion = each.circumstance == kVoted ? 1 : 0;
        Session().SetMaxVenueSize(each.circumstance == kLocked ? "m" : "l");
        if (const auto instance = AddZone(each.kind)) instance->TriggerTarget = each.target;
        EXPECT_EQ(WalkTo(0), each.entering);
        EXPECT_EQ(WalkTo(-5), each.leaving);
        // The next row puts its box in the same place, and a zone left behind would add its own
        // effects.
        DestroyImmediate(zone->Owner());
    }
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(EntityTriggerTest, OnlyThePlayerSetsZonesOffAndAMissingFunctionEndsTheDispatch) {
    AddZone(TriggerTypeConst::NpcYuTu);
    avatar->Owner().SetTag("NPC");
    EXPECT_THAT(WalkTo(0), IsEmpty());

    // The avatar is inside when it becomes the player, so leaving is the first event that counts.
    avatar->Owner().SetTag("Player");
    // The assignment to itself turns OnTriggerScenePhoto into a defined global before the
    // metatable goes. It could therefore still be called, and the empty result shows that the
    // error in the function before it stopped the dispatch.
    Lua("OnTriggerScenePhoto = OnTriggerScenePhoto; setmetatable(_G, nil)");
    EXPECT_THAT(WalkTo(-5), IsEmpty());
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("OnTriggerNpcActivityInteract")));
}

TEST_F(EntityTriggerTest, AVenueChangeIsPendingOnlyDuringTheCall) {
    AddZone(TriggerTypeConst::DoorCross);
    // The field has to be read from inside the script function, since it is back at 0 by the time
    // WalkTo returns. Seen notes both values.
    Lua("function OnTriggerChangeShowRoom(style) Seen(style, V.PlayerManager.Instance.EnterVintType) end");
    EXPECT_THAT(WalkTo(0), ElementsAre("Seen(4, 2)"));
    EXPECT_EQ(Session().EnterVintType, 0);
}

TEST_F(EntityTriggerTest, ADoorNotesTheVenuePartAlongTheStylesAxis) {
    AddZone(TriggerTypeConst::DoorAnim);
    const auto partAfterLeavingTo = [&](float x, float z) {
        WalkTo(0);
        // Set once the avatar is inside, so that only the way out can change it and no result of
        // an earlier walk is mistaken for a new one.
        Session().SetCurrentVenue(2);
        WalkTo(x, z);
        return Session().GetCurrentVenue();
    };
    EXPECT_EQ(partAfterLeavingTo(3, -3), 1);
    Session().SetStyleNo(2);
    // The same walk gave 1 before the style changed. In this style z decides: with x still 3, z =
    // -3 gives 3, while 0.9, within the depth of the box, gives 2.
    EXPECT_EQ(partAfterLeavingTo(3, -3), 3);
    EXPECT_EQ(partAfterLeavingTo(3, 0.9f), 2);

    // With guides at z = 10 and z = 5, leaving to 12 is beyond both and gives 1, 7 lies between
    // them and gives 2, and 3 is short of both and gives 3.
    Session().guideObjects[2] = Spawn(R"({"position": [0, 0, 10]})");
    Session().guideObjects[3] = Spawn(R"({"position": [0, 0, 5]})");
    EXPECT_EQ(partAfterLeavingTo(0, 12), 1);
    EXPECT_EQ(partAfterLeavingTo(0, 7), 2);
    EXPECT_EQ(partAfterLeavingTo(0, 3), 3);
}

TEST_F(EntityTriggerTest, AMusicStepChangesItsMaterialAndSoundsItsNote) {
    constexpr float kNote = 800;
    MixMeter mix;
    ProvideAssets(folder, {{"Sounds/la.wav", SoundFile(Tone(kNote, 6))}});
    AddSoundController();
    auto& materials = MaterialManager::Instance().MaterialPrefabs;
    // Six are needed because the highest index used below is 5.
    for (int i = 0; i < 6; ++i) materials.push_back(New<Material>());

    const auto step = AddZone<TriggerInstanceMusicStep>(TriggerTypeConst::PlaySound);
    const auto key = SceneObject::Create("Key", zone->GetTransform())->AddComponent<MeshRenderer>();
    // Each row holds a type, the material while stood on and the material afterwards. Type 1 uses
    // 3 and 2, type 2 uses 5 and 4, and the unknown type 9 falls back to 0 for both.
    for (const auto& [type, pressed, released] : {std::array{1, 3, 2}, {2, 5, 4}, {9, 0, 0}}) {
        step->MusicStepType = type;
        WalkTo(0);
        EXPECT_EQ(key->SharedMaterial(), materials[pressed]);
        WalkTo(-5);
        EXPECT_EQ(key->SharedMaterial(), materials[released]);
    }
    // No SoundName has been set up to here, and a step without one must not raise an error.
    EXPECT_THAT(log.errors, IsEmpty());
    step->SoundName = "la";
    WalkTo(0);
    EXPECT_TRUE(mix.RunUntilHeard(kNote));
}

TEST_F(EntityTriggerTest, ABoardWithARecordIsTappableOnlyWhileTheAvatarIsInItsZone) {
    // Apart from their ids, the two records differ only in the seventh argument, 0 against 5. That
    // alone makes board 2 a link in a GuangGaoPop zone, where board 1 stays untagged.
    Lua(R"(V.AdvertisingBoardManager.Instance:AddAdveBoardData(1, 9, '', '', 0, '', 0, '', 0, 0, '')
           V.AdvertisingBoardManager.Instance:AddAdveBoardData(2, 9, '', '', 0, '', 5, '', 0, 0, ''))");
    const std::tuple<int, int, std::string, std::string> cases[] = {
        {TriggerTypeConst::GuangGaoPop, 1, "", "Untagged"},
        {TriggerTypeConst::GuangGaoPop, 2, "", "LinkToOther"},
        {TriggerTypeConst::JieQuDaKa, 1, "", "ShowBigImg"},
        {TriggerTypeConst::JieQuDaKa, 1, "OldUesr", "OldUesr"},
        {TriggerTypeConst::JieQuDaKa, 3, "", "Untagged"}};
    for (const auto& [kind, id, tagName, tag] : cases) {
        AddZone(kind);
        // The door outlives the zones, so its board is reused and both fields are written again
        // for each case.
        const auto board = door->Owner().GetOrAddComponent<GuangGaoTextrue>();
        board->AdvertisingBoardId = id;
        board->tagName = tagName;
        const auto tip = SceneObject::Create("tip", zone->GetTransform());
        tip->SetActive(false);
        WalkTo(0);
        EXPECT_EQ(door->Owner().Tag(), tag);
        EXPECT_EQ(tip->IsActiveSelf(), tag != "Untagged");
        WalkTo(-5);
        EXPECT_FALSE(tip->IsActiveSelf());
        EXPECT_EQ(door->Owner().Tag(), "Untagged");
        DestroyImmediate(zone->Owner());
    }
}

}  // namespace

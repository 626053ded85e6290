/*
 * Exercises the static helper functions that scripts call for hit areas, angles, shader swaps,
 * measurements and small records. Most checks run as Lua through the short global `H`, so the
 * binding is tested along with the arithmetic. The helpers keep state between calls, such as
 * recorded shaders, effect IDs and effect lists, so calls that record must come before those that
 * read back.
 */
#include "engine/render/SkinnedMeshRenderer.h"
#include "world/WorldTest.h"
#include "world/logic/Helper.h"
#include "world/logic/MonsterInfoBehaviour.h"
#include "world/materials/MaterialPropertyBlockUtility.h"

namespace {

using Assets::Scripts::GameLogic::Utility::Helper;

class HelperTest : public WorldTest {
protected:
    HelperTest() { Lua("H = V.Assets.Scripts.GameLogic.Utility.Helper"); }
};

TEST_F(HelperTest, AreasIncludeTheirEdgesAndIgnoreHeight) {
    SetGlobal("root", Spawn(R"({"name": "Root", "position": [10, 5, 0]})")->GetTransform());
    Transform& target = SceneObject::Create()->GetTransform();
    SetGlobal("target", target);
    const auto at = [](float degrees) { return Quaternion::Euler(0, degrees, 0) * Vector3::forward; };
    // The offsets are relative to the root at (10, 5, 0). The second circle is centred at x 3, z
    // 4, so (3, 5) lies exactly 1 away and still counts. A sector of 450 degrees acts as 90, 45 to
    // a side, and a negative one as its positive size. The second rectangle is shifted by 1 and so
    // spans x from 0 to 2. LockSector with 91 reaches to about 46 degrees, not 45.5. In the
    // collision check height does count, and at 3, the sum of 1 and 2, the target is outside.
    const struct {
        const char* call;
        Vector3 inside, outside;
    } cases[] = {
        {"InCircular(root, target, 2, 0, 0)", {0, 9, 2}, {0, 0, 2.01f}},
        {"InCircular(root, target, 1, 3, 4)", {3, 0, 5}, {0, 0, 0}},
        {"InSector(root, target, 2, 450, 0, 0)", at(44), at(46)},
        {"InSector(root, target, 2, -90, 0, 0)", at(-44), at(0) * 3},
        {"InForwardRectangle(root, target, 4, 2, 0, 0)", {1, 0, -2}, {0, 0, 2.01f}},
        {"InForwardRectangle(root, target, 4, 2, 1, 0)", {2, 0, 2}, {-0.01f, 0, 0}},
        {"LockSector(root, target, 2, 91)", at(45.9f), at(46.1f)},
        {"CheckCollisionTargetLogic('/', 'Root', 1, target, 2)", {0, 2.9f, 0}, {0, 3, 0}},
    };
    for (const auto& [call, inside, outside] : cases) {
        target.SetPosition(Vector3{10, 5, 0} + inside);
        EXPECT_EQ(Lua(Format("return H.{0}", call)), Value(true)) << call;
        target.SetPosition(Vector3{10, 5, 0} + outside);
        EXPECT_EQ(Lua(Format("return H.{0}", call)), Value(false)) << call;
    }
    // After the loop the target is straight above the root, so its flat distance is 0 and even a
    // zero radius holds it; a radius of -1 passes too.
    EXPECT_EQ(Lua("return H.InCircular(root, target, 0, 0, 0) and H.InSector(root, target, -1, 0, 0, 0)"), Value(true));
    // The first call returns false, so `or` goes on to the second. Of the two null transforms just
    // one is logged as an error.
    EXPECT_EQ(Lua("return H.InCircular(nil, target, 0, 0, 0) or H.LockSector(root, nil, 9, 360)"), Value(false));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("==Helper:InSector Transform is null!==")));
}

TEST_F(HelperTest, ClampDegreeAgreesWithSteppingByTurnsAndEndsForEveryInput) {
    for (const auto& [low, high] : {std::pair{-180.0f, 180.0f}, {0.0f, 10.0f}, {-700.0f, 45.0f}}) {
        for (int degree = -1500; degree <= 1500; degree += 5) {
            // The reference result, with the lower limit applied first. The order matters when the
            // range is narrower than a turn: for 0 to 10, 15 steps down to -345 and stays there,
            // below the lower limit.
            auto stepped = static_cast<float>(degree);
            while (stepped < low) stepped += 360;
            while (stepped > high) stepped -= 360;
            // The upper limit is passed before the lower one.
            ASSERT_EQ(Helper::ClampDegree(static_cast<float>(degree), high, low), stepped) << degree;
        }
    }
    // Near 3e38 a float cannot register a change of 360, so a loop of such steps would never end.
    // Infinity comes back unchanged, and -540 lands on the limit -180, which is allowed.
    EXPECT_LE(std::abs(Helper::ClampDegree(-3e38f)), 180);
    EXPECT_EQ(Lua("return H.ClampDegree(math.huge) == math.huge and H.ClampDegree(-540)"), Value(-180.0));
}

TEST_F(HelperTest, AModelsShadersAreSwappedAndOnlyTheRecordedOnesComeBack) {
    const std::string skin =
        R"("components": [{"type": "Vessa.SkinnedMeshRenderer", "sharedMaterials": [{"shader": "@builtin/Lit"}]}])";
    // The second name carries a clone suffix and a trailing space, and the third child has no
    // renderer, which the swap has to tolerate.
    const auto model =
        Spawn(R"({"children": [{"name": "Body", )" + skin + R"(}, {"name": "Hat(Clone) ", )" + skin + "}, {}]}");
    SetGlobal("model", model->GetTransform());
    const auto shaders = [&] {
        std::string names;
        for (const auto& one : model->GetComponentsInChildren<Renderer>())
            names += one->SharedMaterial()->GetShader()->Name() + " ";
        return names;
    };
    // Shaders are recorded under 7 before the swap. Restoring under 8, where nothing was recorded,
    // changes nothing.
    Lua("H.GetModelShaderName(7, model) H.ResetModelShader(7, model, false, 'Dissolve') H.ResetModelShader(8, model, "
        "true, '')");
    EXPECT_EQ(shaders(), "Dissolve Dissolve ");
    Lua("H.ResetModelShader(7, model, true, '')");
    // Body returns to Lit, but the clone was not recorded and keeps the new shader.
    EXPECT_EQ(shaders(), "Lit Dissolve ");
}

TEST_F(HelperTest, MeasuresAndRecordsAnswerTheScripts) {
    SetGlobal(
        "a",
        Spawn(R"({"children": [{"children": [{}, {"name": "Hit"}]}, {"name": "Arm", "children": [{"name": "Hit"}]}]})")
            ->GetTransform());
    const auto monster =
        Spawn(R"({"position": [3, 12, 4], "components": [{"type": "MonsterInfoBehaviour", "LockingY": true}]})");
    SetGlobal("b", monster->GetTransform());
    // From a at the origin, b lies at (3, 12, 4): the distance is 13 and the sideways offset from
    // a's forward line is 3, which drops to 0 once a faces b. Facing ignores the height
    // difference. Spell 5 was never set and answers 1. The effect list is kept by reference, so an
    // entry added later shows up in it.
    Lua(R"(assert(H.CalculateOffset(a, b) == 3 and H.CalculateDistance(a, b) == 13)
           assert(math.abs(H.CalculationDegree(a, b) - math.deg(math.acos(4 / 13))) < 0.01)
           H.SetObjectForward(a, b)
           assert(H.CalculateOffset(a, b) < 0.001 and math.abs(a.forward.y) < 0.001)
           assert(H.GetChildHitPointTransform(a, 'Hit').parent.name == 'Arm' and not H.GetChildHitPointTransform(nil, 'Hit'))
           H.SetHeroSpellFXID(4, 9)
           assert(H.GetHeroSpellFXID(4) == 9 and H.GetHeroSpellFXID(5) == 1)
           assert(#H.GetWeaponShowEffect() == 0 and H.battleResLoad)
           local effects = {'spark'}
           H.SetWeaponShowOrHideEffect(effects, 'smoke')
           effects[2] = 'flash'
           assert(H.GetWeaponShowEffect()[2] == 'flash' and H.GetWeaponHideEffect() == 'smoke')
           b:GetComponent(V.MonsterInfoBehaviour):OnUpdate())");
    // With LockingY set, OnUpdate puts the height to 0 and leaves x and z alone.
    EXPECT_THAT(monster->GetTransform().Position(), IsAt(3, 0, 4));

    // Read while the component still exists, because the check after its destruction needs the ID.
    // The block under that ID must then be empty, so the _Hit value went with the monster.
    const int blockId = monster->GetComponent<MonsterInfoBehaviour>()->InstanceId();
    MaterialPropertyBlockUtility::GetBlock(blockId)->SetInt("_Hit", 1);
    DestroyImmediate(monster);
    EXPECT_TRUE(MaterialPropertyBlockUtility::GetBlock(blockId)->IsEmpty());
}

}  // namespace

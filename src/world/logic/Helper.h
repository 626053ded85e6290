#pragma once

#include <unordered_map>

#include "engine/Vocabulary.h"

namespace Vessa {
class Shader;
}
namespace Tessel {
class ResLoad;
}

namespace Assets::Scripts::GameLogic::Utility {

struct TargetShaderData {
    /// A direct child of the model.
    std::string m_nodeName;
    Ref<Shader> m_shaderName;
};

/// The scripts' toolbox for logic on scene objects. Its records last for the whole run.
class Helper {
public:
    /// A loading context for the scripts.
    static Ref<Tessel::ResLoad>& battleResLoad();

    // Areas on the ground, around a centre that is offset from the root along its own axes. Edges count as inside, and
    // a missing transform as outside.
    /// A radius of 0 or less holds everything.
    static bool InCircular(const Ref<Transform>& rootTransform, const Ref<Transform>& targetTransform, float radius,
                           float offsetX, float offsetZ);
    static bool InSector(const Ref<Transform>& rootTransform, const Ref<Transform>& targetTransform, float radius,
                         int degree, float offsetX, float offsetZ);
    static bool InForwardRectangle(const Ref<Transform>& rootTransform, const Ref<Transform>& targetTransform,
                                   float length, float width, float offsetX, float offsetZ);
    /// Compares whole degrees.
    static bool LockSector(const Ref<Transform>& rootTransform, const Ref<Transform>& targetTransform, float radius,
                           int degree);

    /// Raises the angle by whole turns to the lower bound, then lowers it to the upper one; so it may end below a
    /// range that is narrower than a turn. An angle that is not finite stays as it is.
    static float ClampDegree(float degree, float min = -180, float max = 180);
    static float CalculationDegree(Transform& createTransform, Transform& targetTransform);
    /// How far the target is from the line along which `selfObject` looks.
    static float CalculateOffset(Transform& selfObject, Transform& targetObject);
    static float CalculateDistance(Transform& selfObject, Transform& targetObject);
    static void SetObjectForward(Transform& selfObject, Transform& targetObject);
    static bool CheckCollisionTargetLogic(const std::string& rootName, const std::string& objName, float selfRange,
                                          const Ref<Transform>& targetObj, float targetRange);

    // These change shared materials, and with them every model that uses those.
    /// Records the shaders of the model's direct children, for `ResetModelShader`.
    static void GetModelShaderName(int objID, Transform& targerTrans);
    static void ResetModelShader(int objID, const Ref<Transform>& rootTransform, bool isReset,
                                 const std::string& shaderName);
    static void ChangeModelShader(Transform& modelTransform, const Ref<Shader>& newShader);

    /// The list is kept, not copied.
    static void SetWeaponShowOrHideEffect(const Ref<Table>& showStr, std::string hideStr);
    static Ref<Table> GetWeaponShowEffect();
    static std::string GetWeaponHideEffect() { return m_hideEffectName; }
    static void SetHeroSpellFXID(int objectid, int index) { m_spellFXData[objectid] = index; }
    /// 1 for an object without a record.
    static int GetHeroSpellFXID(int objectid);

    /// The first grandchild of that name that is the first child of its parent.
    static Ref<Transform> GetChildHitPointTransform(const Ref<Transform>& rootTrans, std::string_view childName);
    static void ResetAnimator(SceneObject& obj);

    static void Describe(Type<Helper>& type);

private:
    static inline Ref<Table> m_showEffectName;
    static inline std::string m_hideEffectName;
    static inline std::unordered_map<int, int> m_spellFXData;
    static inline std::unordered_map<int, std::vector<TargetShaderData>> m_targetShaderSystem;
};

}  // namespace Assets::Scripts::GameLogic::Utility

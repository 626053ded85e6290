/*
 * Offers scripts a set of static functions for area tests on the ground, angles and distances,
 * shader swaps on models, and small records kept by object id. The area tests share GroundView,
 * which moves the target into a frame centred on the offset point. Shader swaps work in pairs:
 * GetModelShaderName records the shaders, and ResetModelShader later puts them back. Describe
 * exposes all of this to the scripts under the same names.
 */
#include "world/logic/Helper.h"

#include <algorithm>

#include "core/logging/Logger.h"
#include "engine/animation/Animator.h"
#include "engine/base/Text.h"
#include "engine/reflect/Type.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "streaming/resources/ResLoad.h"
#include "world/materials/ShaderManager.h"

namespace Assets::Scripts::GameLogic::Utility {
namespace {

constexpr int kFullTurn = 360;

/// A target as the root sees it on the ground plane.
struct GroundView {
    // The offsets follow the root's own flattened axes. For a root at the origin that faces +z, an
    // offsetZ of 2 and a target at (0, 5, 5) give a toTarget of (0, 0, 3).
    GroundView(const Transform& root, const Transform& target, float offsetX, float offsetZ)
        : forward(root.Forward().Flat().Normalized()),
          right(root.Right().Flat().Normalized()),
          toTarget(target.Position().Flat() - (root.Position().Flat() + forward * offsetZ + right * offsetX)) {}

    // Members are initialised in the order of declaration, and toTarget is computed from the two
    // axes, so they must stay above it.
    Vector3 forward;
    Vector3 right;
    Vector3 toTarget;
};

/// How far `angle` lies past `bound`, less whole turns; exact however large they are.
double PartTurnPast(double angle, double bound) {
    // Each angle is reduced before the subtraction, since the difference of two huge values could
    // be rounded. The result is at least 0: -190 past -180 leaves -10, which becomes 350.
    const double rest = std::fmod(std::fmod(angle, kFullTurn) - std::fmod(bound, kFullTurn), kFullTurn);
    return rest < 0 ? rest + kFullTurn : rest;
}

}  // namespace

Ref<Tessel::ResLoad>& Helper::battleResLoad() {
    // Created on first use. Returning a reference lets the property's setter in Describe replace
    // the context for all later callers.
    static Ref<Tessel::ResLoad> context = Tessel::ResLoad::Create();
    return context;
}

bool Helper::InCircular(const Ref<Transform>& rootTransform, const Ref<Transform>& targetTransform, float radius,
                        float offsetX, float offsetZ) {
    if (!rootTransform || !targetTransform) return false;
    return radius <= 0 || GroundView(*rootTransform, *targetTransform, offsetX, offsetZ).toTarget.Magnitude() <= radius;
}

bool Helper::InSector(const Ref<Transform>& rootTransform, const Ref<Transform>& targetTransform, float radius,
                      int degree, float offsetX, float offsetZ) {
    if (!rootTransform || !targetTransform) return false;
    // As in InCircular, a radius of 0 or less accepts the target, here whatever its angle.
    if (radius <= 0) return true;
    const GroundView view(*rootTransform, *targetTransform, offsetX, offsetZ);
    // The sign and whole turns are dropped, so 450 and -90 both open 90 degrees, 45 to either side
    // of forward.
    const auto opening = static_cast<float>(std::abs(degree % kFullTurn));
    return view.toTarget.Magnitude() <= radius && Angle(view.forward, view.toTarget) <= opening / 2;
}

bool Helper::InForwardRectangle(const Ref<Transform>& rootTransform, const Ref<Transform>& targetTransform,
                                float length, float width, float offsetX, float offsetZ) {
    if (!rootTransform || !targetTransform) return false;
    const GroundView view(*rootTransform, *targetTransform, offsetX, offsetZ);
    const Vector3 along = view.forward * std::max(length, 0.0f), across = view.right * std::max(width, 0.0f);
    // The vector runs from the target to the front right corner of a rectangle that is centred on
    // the offset point, not starting there. With a length of 4, a target 1.5 ahead leaves 0.5
    // along the side, within 0 to 4; one 2.5 ahead leaves -0.5 and is outside. To begin at the
    // root, offsetZ has to be half the length.
    const Vector3 toCorner = (along + across) / 2 - view.toTarget;
    // A side of no length sets no limit.
    const auto isWithin = [&](Vector3 side) { return Dot(toCorner, side) >= 0 && Dot(side - toCorner, side) >= 0; };
    return isWithin(along) && isWithin(across);
}

bool Helper::LockSector(const Ref<Transform>& rootTransform, const Ref<Transform>& targetTransform, float radius,
                        int degree) {
    if (!rootTransform || !targetTransform) {
        Logger::LogError("==Helper:InSector Transform is null!==");
        return false;
    }
    const GroundView view(*rootTransform, *targetTransform, 0, 0);
    // Unlike InSector, this has no exemption for a radius of 0 or less and doesn't reduce the
    // degrees. The integer division gives a sector of 45 degrees 22 to each side.
    return view.toTarget.Magnitude() <= radius && Math::ToInt(Angle(view.forward, view.toTarget)) <= degree / 2;
}

float Helper::ClampDegree(float degree, float min, float max) {
    // Bounds given in the wrong order are swapped. Doubles keep the steps precise for large
    // angles.
    const double low = std::min(min, max), high = std::max(min, max);
    double angle = degree;
    if (angle < low) angle = low + PartTurnPast(angle, low);
    if (angle > high) angle = high - PartTurnPast(high, angle);
    // fmod turns an infinite angle into NaN, which is caught here so that the caller gets the
    // input back.
    return std::isfinite(angle) ? static_cast<float>(angle) : degree;
}

float Helper::CalculationDegree(Transform& createTransform, Transform& targetTransform) {
    // The angle is 0 when the target faces directly away from createTransform and 180 when it
    // faces it. Height counts, unlike in the area tests.
    return Angle(targetTransform.Position() - createTransform.Position(), targetTransform.Forward());
}

float Helper::CalculateOffset(Transform& selfObject, Transform& targetObject) {
    return std::abs(Dot(selfObject.Right(), (targetObject.Position() - selfObject.Position()).Flat()));
}

float Helper::CalculateDistance(Transform& selfObject, Transform& targetObject) {
    return Distance(selfObject.Position(), targetObject.Position());
}

void Helper::SetObjectForward(Transform& selfObject, Transform& targetObject) {
    // Aiming at a point on its own height turns the object without tilting it up or down.
    selfObject.LookAt(targetObject.Position().Flat() + Vector3::up * selfObject.Position().y);
}

bool Helper::CheckCollisionTargetLogic(const std::string& rootName, const std::string& objName, float selfRange,
                                       const Ref<Transform>& targetObj, float targetRange) {
    const Ref<SceneObject> self = SceneObject::Find(rootName + objName);
    // The comparison is strict: ranges of 1 and 2 don't collide at a distance of exactly 3. The
    // distance includes height.
    return self && targetObj && CalculateDistance(self->GetTransform(), *targetObj) < selfRange + targetRange;
}

void Helper::GetModelShaderName(int objID, Transform& targerTrans) {
    std::vector<TargetShaderData> records;
    for (const Ref<Transform>& child : targerTrans.Children()) {
        const auto renderer = child->GetComponent<SkinnedMeshRenderer>();
        if (!renderer || HasPart(child->Name(), "(Clone)")) continue;
        records.push_back({child->Name(), renderer->SharedMaterial()->GetShader()});
    }
    // A new record replaces the earlier one for this id, so call this before the shaders are
    // changed; afterwards it would record the replacements.
    m_targetShaderSystem[objID] = std::move(records);
}

void Helper::ResetModelShader(int objID, const Ref<Transform>& rootTransform, bool isReset,
                              const std::string& shaderName) {
    if (!isReset) {
        // This branch records nothing, so a later reset depends on an earlier GetModelShaderName
        // with the same objID.
        const Ref<Shader> shader = ShaderManager::Find(shaderName);
        return ChangeModelShader(*rootTransform, shader);
    }
    const auto records = m_targetShaderSystem.find(objID);
    if (records == m_targetShaderSystem.end()) return;
    for (const TargetShaderData& record : records->second) {
        // Children are found again by name, so a recorded child must still exist under
        // rootTransform with its name unchanged. The record stays, and the reset can be repeated.
        if (const auto renderer = rootTransform->Find(record.m_nodeName)->GetComponent<SkinnedMeshRenderer>()) {
            renderer->SharedMaterial()->SetShader(record.m_shaderName);
        }
    }
}

void Helper::ChangeModelShader(Transform& modelTransform, const Ref<Shader>& newShader) {
    // This also reaches "(Clone)" children, which the record leaves out and a reset therefore
    // doesn't restore.
    for (const auto& renderer : modelTransform.GetComponentsInChildren<SkinnedMeshRenderer>()) {
        if (const Ref<Material> material = renderer->SharedMaterial()) material->SetShader(newShader);
    }
}

void Helper::SetWeaponShowOrHideEffect(const Ref<Table>& showStr, std::string hideStr) {
    m_showEffectName = showStr;
    m_hideEffectName = std::move(hideStr);
}

Ref<Table> Helper::GetWeaponShowEffect() {
    // Without a stored list the caller gets a fresh table instead of null; what is added to it
    // isn't remembered.
    return m_showEffectName ? m_showEffectName : New<TableCopy>();
}

int Helper::GetHeroSpellFXID(int objectid) {
    // Looking up with find, not the index operator, avoids inserting a record for an unknown id.
    const auto found = m_spellFXData.find(objectid);
    return found == m_spellFXData.end() ? 1 : found->second;
}

Ref<Transform> Helper::GetChildHitPointTransform(const Ref<Transform>& rootTrans, std::string_view childName) {
    if (!rootTrans) return nullptr;
    for (const Ref<Transform>& child : rootTrans->Children()) {
        if (child->ChildCount() > 0 && child->GetChild(0).Name() == childName) return child->GetChild(0);
    }
    return nullptr;
}

// Works on the animators that are found under the object, itself included where the search covers
// it.
void Helper::ResetAnimator(SceneObject& obj) {
    for (const Ref<Animator>& animator : obj.GetComponentsInChildren<Animator>()) {
        // An update by zero time has the animator evaluate its state without moving it forward.
        if (animator) animator->Update(0);
    }
}

void Helper::Describe(Type<Helper>& type) {
    // The setter assigns through the reference that battleResLoad returns.
    type.Property(
            "battleResLoad", [] { return battleResLoad(); },
            [](const Ref<Tessel::ResLoad>& context) { battleResLoad() = context; })
        .Function("InCircular", &InCircular)
        .Function("InSector", &InSector)
        .Function("InForwardRectangle", &InForwardRectangle)
        .Function("LockSector", &LockSector)
        .Function("ClampDegree", [](float degree) { return ClampDegree(degree); })
        .Function("ClampDegree", &ClampDegree)
        .Function("CalculationDegree", &CalculationDegree)
        .Function("CalculateOffset", &CalculateOffset)
        .Function("CalculateDistance", &CalculateDistance)
        .Function("SetObjectForward", &SetObjectForward)
        .Function("CheckCollisionTargetLogic", &CheckCollisionTargetLogic)
        .Function("GetModelShaderName", &GetModelShaderName)
        .Function("ResetModelShader", &ResetModelShader)
        .Function("ChangeModelShader", &ChangeModelShader)
        .Function("SetWeaponShowOrHideEffect", &SetWeaponShowOrHideEffect)
        .Function("GetWeaponShowEffect", &GetWeaponShowEffect)
        .Function("GetWeaponHideEffect", &GetWeaponHideEffect)
        .Function("SetHeroSpellFXID", &SetHeroSpellFXID)
        .Function("GetHeroSpellFXID", &GetHeroSpellFXID)
        .Function("GetChildHitPointTransform", &GetChildHitPointTransform)
        .Function("ResetAnimator", &ResetAnimator);
}

}  // namespace Assets::Scripts::GameLogic::Utility

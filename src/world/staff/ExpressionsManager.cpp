/*
 * Puts an expression's textures on one material of a character and registers the manager for
 * scripts. One index picks from both texture lists, so the scripts must fill them in the same
 * order.
 */
#include "world/staff/ExpressionsManager.h"

#include "engine/reflect/Type.h"
#include "engine/render/Renderer.h"

// The target needs a `Renderer`, and the chosen material must exist, because its name is read for
// the log before the textures are set.
void ExpressionsManager::SetWeiExpression(int type, SceneObject& target, int materialSortNum) {
    const Ref<Texture> base = At(ExpressionTextures, type);
    const Ref<Texture> emission = At(ExpressionEmissionTextures, type);
    const Ref<Material> material = At(target.GetComponent<Renderer>()->OwnMaterials(), materialSortNum);
    Log::Info("material.name =====" + material->Name());
    material->SetTexture("_BaseMap", base);
    material->SetTexture("_EmissionMap", emission);
}

void ExpressionsManager::Describe(Type<ExpressionsManager>& type) {
    DescribeSingleton(type)
        .Field("m_LuaNpcStaffRandomAnim", &ExpressionsManager::m_LuaNpcStaffRandomAnim)
        .Field("m_LuaNpcYuTuRandomAnim", &ExpressionsManager::m_LuaNpcYuTuRandomAnim)
        .Field("ExpressionTextures", &ExpressionsManager::ExpressionTextures, Stored | Script)
        .Field("ExpressionEmissionTextures", &ExpressionsManager::ExpressionEmissionTextures, Stored | Script)
        .Method("SetWeiExpression", &ExpressionsManager::SetWeiExpression);
}

#pragma once

#include "core/callbacks/LuaGlobal.h"
#include "core/singleton/MonoSingleton.h"

namespace Vessa {
class Texture;
}

/// Swaps a character's face, and holds the scripts' callbacks for the staff's animation.
class ExpressionsManager : public MonoSingleton<ExpressionsManager> {
public:
    using LuaNpcStaffRandomAnim = Callback<void(bool isEnter)>;
    using LuaNpcYuTuRandomAnim = Callback<void()>;

    LuaGlobal<LuaNpcStaffRandomAnim> m_LuaNpcStaffRandomAnim{"OnServiceStaffRandomAnim"};
    LuaGlobal<LuaNpcYuTuRandomAnim> m_LuaNpcYuTuRandomAnim{"OnServiceYuTuRandomAnim"};
    /// Both by expression; the scripts fill them.
    std::vector<Ref<Texture>> ExpressionTextures;
    std::vector<Ref<Texture>> ExpressionEmissionTextures;

    /// Changes the target renderer's own material at `materialSortNum`, never a shared one.
    void SetWeiExpression(int type, SceneObject& target, int materialSortNum);

    static void Describe(Type<ExpressionsManager>& type);

protected:
    void Init() override { Owner().KeepAcrossLoads(); }
};

#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Text3D;
}

/// The name tag over a player. Scripts and templates depend on the spelling of `playeName` and `SetPlayeName`.
class NameFollowObj : public Component {
public:
    Ref<Text3D> playeName;
    Ref<Text3D> TimeCountDown;
    Ref<SceneObject> mSelfHeadImg;
    Ref<SceneObject> mOtherHeadImg;
    Ref<SceneObject> mHifiImg;

    /// With `isOther` 1 it is another user's tag, and shows the name; else it is the user's own, and does not.
    void SetPlayeName(const std::string& name, int isOther);
    void SetPlayerTimeCountDown(const std::string& time);
    void HideTimeCountDown();
    void SetTimeCountDownColor(Color color);
    /// 0 hides the icon and 1 shows it.
    void SetHudHiFiShowOrHide(int num);

    static void Describe(Type<NameFollowObj>& type);

private:
    void OnLateFrame() override;
};

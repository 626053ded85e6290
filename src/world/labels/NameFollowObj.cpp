/*
 * Controls what a player's name tag shows, and gives it the main camera's rotation late in each
 * frame. `SetPlayeName` decides between the user's own look and another user's and hides the
 * countdown, so a time has to be set after it; the icon is switched separately.
 */
#include "world/labels/NameFollowObj.h"

#include "engine/reflect/Type.h"
#include "engine/text/Text3D.h"
#include "world/camera/CameraManager.h"

void NameFollowObj::SetPlayeName(const std::string& name, int isOther) {
    // A tag without a name text is left entirely as it is, head images included.
    if (!playeName) return;
    // Only 1 means another user; 0 and 2 alike give the user's own tag.
    const bool other = isOther == 1;
    playeName->Owner().SetActive(other);
    mSelfHeadImg->SetActive(!other);
    mOtherHeadImg->SetActive(other);
    HideTimeCountDown();
    // On the user's own tag the name object is hidden, so its text and color are left alone.
    if (!other) return;
    playeName->SetFaceColor(Color::white);
    playeName->SetText(name);
}

void NameFollowObj::SetPlayerTimeCountDown(const std::string& time) {
    // Each new time also shows the countdown again after `HideTimeCountDown`.
    TimeCountDown->Owner().SetActive(true);
    TimeCountDown->SetText(time);
}

void NameFollowObj::HideTimeCountDown() {
    TimeCountDown->Owner().SetActive(false);
}

void NameFollowObj::SetTimeCountDownColor(Color color) {
    TimeCountDown->SetColor(color);
}

void NameFollowObj::SetHudHiFiShowOrHide(int num) {
    // A number such as 2 changes nothing, so the icon keeps its last state.
    if (num == 0 || num == 1) mHifiImg->SetActive(num == 1);
}

void NameFollowObj::OnLateFrame() {
    FaceAsMainCamera(GetTransform());
}

void NameFollowObj::Describe(Type<NameFollowObj>& type) {
    type.Field("playeName", &NameFollowObj::playeName, Stored)
        .Field("TimeCountDown", &NameFollowObj::TimeCountDown, Stored)
        .Field("mSelfHeadImg", &NameFollowObj::mSelfHeadImg, Stored)
        .Field("mOtherHeadImg", &NameFollowObj::mOtherHeadImg, Stored)
        .Field("mHifiImg", &NameFollowObj::mHifiImg, Stored)
        .Method("SetPlayeName", &NameFollowObj::SetPlayeName)
        .Method("SetPlayerTimeCountDown", &NameFollowObj::SetPlayerTimeCountDown)
        .Method("HideTimeCountDown", &NameFollowObj::HideTimeCountDown)
        .Method("SetTimeCountDownColor", &NameFollowObj::SetTimeCountDownColor)
        .Method("SetHudHiFiShowOrHide", &NameFollowObj::SetHudHiFiShowOrHide);
}

/*
 * Turns a tap on a speech bubble's button into its effects. CameraManager finds the tapped object
 * and calls ClickBubble or ClickNpcBtn, and both tell the scripts. ClickBubble then sends an
 * analytics event if the button has one, and goes on to pose a photo or to hand a ball action to
 * FootballTaps. The button number is the only state, and the tables and constants at the top
 * decide what it leads to.
 */
#include "world/camera/BubbleBtnCtrl.h"

#include "bridge/analytics/SensorsAnalyticsManager.h"
#include "bridge/host/NativeToVessa.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "engine/reflect/Type.h"
#include "engine/rig/FreeLookCamera.h"
#include "localization/LocalizationManager.h"
#include "world/camera/CameraController_Third.h"
#include "world/camera/CameraManager.h"
#include "world/football/FootballTaps.h"

using GameLogic::EntityTriggerManager;

namespace {

/// Buttons, with the numbers that the analytics know them by.
constexpr std::pair<int, std::string_view> kClickEvents[] = {{1, "100008"}, {2, "100010"}, {3, "100011"},
                                                             {4, "100012"}, {9, "100013"}, {15, "100009"}};

/// Where a button poses the avatar and the camera for a photo.
struct PhotoSpot {
    int button;
    Vector3 position;
    float heading;
    // Written straight to the axis values of the free-look rig.
    float xAxis, yAxis;
    float shareDelay;
};

// Button 4 is also in kClickEvents, so its tap is tracked as well as photographed. Button 5 is
// not, so it poses without an event.
constexpr PhotoSpot kPhotoSpots[] = {
    {4, {-417.3388f, 176.0422f, 2281.73f}, -173.48f, 168.9812f, 0.4302016f, 0.5f},
    {5, {-396.2369f, 176.0422f, 2269.562f}, -112.1308f, -112.1164f, 0.4160338f, 0.6f},
};
constexpr int kPhotoShareText = 101026;
constexpr int kPhotoShareType = 1;

// Neither number is in kClickEvents, so these taps reach the scripts but send no click event from
// here.
constexpr int kPlaceBallButton = 6, kKickBallButton = 7;

// Poses the avatar, turns the camera and then asks the host to share. A missing avatar does not
// stop the rest, but without a rig nothing is shared.
void TakePhoto(const PhotoSpot& spot) {
    if (const Ref<SceneObject> avatar = EntityTriggerManager::Instance().m_LuaGetSelfPlayerTrans.CallOrFail()) {
        avatar->GetTransform().SetPosition(spot.position);
        avatar->GetTransform().SetLocalEulerAngles({0, spot.heading, 0});
    }
    const auto controller = CameraController_Third::OnMainCamera();
    // The controller has no rig until SetRigcamFreeProperty has run, so both the controller and
    // its rig may be empty here.
    const Ref<FreeLookCamera> rig = controller ? controller->RigcamFreeLook() : nullptr;
    if (!rig) return;
    rig->xAxis.value = spot.xAxis;
    rig->yAxis.value = spot.yAxis;
    const std::string description = Common::Language::LocalizationManager::Instance().GetString(kPhotoShareText);
    NativeToVessa::Instance().DoShare("TakePhoto", description, kPhotoShareType, spot.shareDelay, 0, "");
}

}  // namespace

// The scripts hear of every tap, whatever its number. Button 4, for example, goes to the scripts,
// sends event 100012 and takes the first photo spot, while button 6 goes to the scripts and places
// the ball.
void BubbleBtnCtrl::ClickBubble() {
    EntityTriggerManager::Instance().m_LuaTriggerHitClickGetOn.CallOrFail(BubbleBtnId);
    for (const auto& [button, event] : kClickEvents) {
        if (button == BubbleBtnId)
            SensorsAnalyticsManager::Instance().SendClickEventTrack(SensorsAnalyticsManager::UpTime(), event);
    }
    for (const PhotoSpot& spot : kPhotoSpots) {
        if (spot.button == BubbleBtnId) return TakePhoto(spot);
    }
    if (BubbleBtnId == kPlaceBallButton) FootballTaps::PlaceBall();
    if (BubbleBtnId == kKickBallButton) FootballTaps::KickStraight();
}

void BubbleBtnCtrl::OnLateFrame() {
    // Copies the camera's rotation instead of aiming at its position, so a bubble at the edge of
    // the screen stays parallel to the view and is not skewed.
    FaceAsMainCamera(GetTransform());
}

void BubbleBtnCtrl::Describe(Type<BubbleBtnCtrl>& type) {
    type.Field("BubbleBtnId", &BubbleBtnCtrl::BubbleBtnId, Stored | Script)
        .Method("ClickBubble", &BubbleBtnCtrl::ClickBubble);
}

// CameraManager passes 1 for the activity button and 2 for the guide button.
void BubbleSensorsAnalytics::ClickNpcBtn(int id) {
    EntityTriggerManager::Instance().m_LuaTriggerHitNpcBtnClickGetOn.CallOrFail(id);
}

void BubbleSensorsAnalytics::Describe(Type<BubbleSensorsAnalytics>& type) {
    type.Method("ClickNpcBtn", &BubbleSensorsAnalytics::ClickNpcBtn);
}

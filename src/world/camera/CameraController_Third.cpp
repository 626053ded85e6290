/*
 * Circles a free-look rig around the avatar. SetFollowTarget stores the avatar and, if this object
 * has a brain, calls SetRigcamFreeProperty, which fetches the active rig, aims it at the avatar's
 * head and sets its lens, orbits and starting axes. From then on each fixed step clears the rig's
 * input, takes a turn from the touch pad or a zoom from a pinch, and lets ApplyDistance write the
 * zoom to the orbits. The pad and the joystick arrive separately through their setters, and
 * without a rig the step does nothing.
 */
#include "world/camera/CameraController_Third.h"

#include "bridge/host/VessaToNative.h"
#include "bridge/session/PlayerManager.h"
#include "core/logging/Logger.h"
#include "engine/input/Input.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/ui/touch/TouchControls.h"
#include "world/camera/CameraManager.h"

namespace {

/// From the touch pad's axis to the rig's input.
constexpr float kSliderRatio = 20;
/// In pixels.
constexpr float kPinchThreshold = 0.1f;
// Applied once per fixed step while the fingers keep moving apart or together, however fast they
// go. Zooming from 3 to 1.5 therefore takes about 15 steps.
constexpr float kZoomStep = 0.1f;
constexpr float kDefaultDistance = 3;
// The vertical axis has this speed at kDefaultDistance; ApplyDistance scales it for other
// distances.
constexpr float kTiltSpeed = 1.5f;
// Stays in force for venue styles that kStartHeadings does not list.
constexpr float kDefaultHeading = 90;
constexpr Vector3 kDamping{0.15f, 0.35f, 0.15f};

/// Venue styles, with the heading that the camera starts at.
constexpr std::pair<int, float> kStartHeadings[] = {{6, 150}, {7, -150}, {9, 30}, {10, -90}, {11, -30}, {13, -90}};

void LogProgress(std::string_view step) {
    Logger::Log(Format("----------- SetRigcamFreeProperty -------{0}------ ", step));
}

void SetUpAxis(InputAxis& axis, float value, float maxSpeed, float accelTime) {
    axis.value = value;
    axis.invertInput = false;
    axis.maxSpeed = maxSpeed;
    axis.accelTime = accelTime;
    axis.decelTime = 0.1f;
}

}  // namespace

Ref<CameraController_Third> CameraController_Third::OnMainCamera() {
    const Ref<Camera> camera = CameraManager::Instance().Main();
    return camera ? camera->GetComponent<CameraController_Third>() : nullptr;
}

// Without a brain only the target is stored, and the rig is left for a later call. An empty target
// clears the reference here, but a rig that was already set up keeps following its old one.
void CameraController_Third::SetFollowTarget(const Ref<Transform>& obj) {
    playerPerson = obj;
    if (obj && GetComponent<CameraBrain>()) SetRigcamFreeProperty();
}

// Needs a target and a brain on this object, the two things that SetFollowTarget checks before it
// calls this.
void CameraController_Third::SetRigcamFreeProperty() {
    LogProgress("1");
    m_RigcamFree = Cast<FreeLookCamera>(GetComponent<CameraBrain>()->ActiveCamera());
    LogProgress("2");
    if (!m_RigcamFree) return VessaToNative::Instance().RealQuit();

    FreeLookCamera& rig = *m_RigcamFree;
    rig.follow = playerPerson;
    rig.lookAt = playerPerson->Find("HeadPos");
    // By now the rig and its follow target are set, so OnFixedStep already works on this rig,
    // while ResetCameraPosAndRotation declines it until there is something to look at.
    if (!rig.lookAt) return LogProgress("HeadPos headTran null");

    rig.fieldOfView = 60;
    rig.nearClipPlane = 0.35f;
    rig.farClipPlane = 5000;
    LogProgress("3");

    for (int i = 0; Orbit * orbit : rig.Orbits()) orbit->radius = At(OrignalRadius, i++);
    // The pose comes before the axes, here as in ResetCameraPosAndRotation, so that the axis
    // values written after it have the last word.
    rig.ForcePose(playerPerson->Position(), rig.lookAt->Rotation());
    SetUpAxis(rig.xAxis, kDefaultHeading, 120, 0.1f);
    SetUpAxis(rig.yAxis, 0.4f, kTiltSpeed, 0.2f);
    LogProgress("4");

    for (Orbit* orbit : rig.Orbits()) orbit->damping = kDamping;
    LogProgress("5");

    // Replaces the default heading for listed styles only: style 6 starts at 150, while style 8
    // keeps 90.
    for (const auto& [style, heading] : kStartHeadings) {
        if (style == PlayerManager::Instance().GetStyleNo()) rig.xAxis.value = heading;
    }
    LogProgress("6");
}

void CameraController_Third::SetTouChPad(Transform& obj) {
    etcPadTouch = obj.GetComponent<TouchPad>();
}

// Pinching depends on this: until a joystick is set, OnFixedStep never calls Pinch.
void CameraController_Third::SetJoyStick(Transform& obj) {
    etcJoystick = obj.GetComponent<Joystick>();
}

// Compares the gap between the fingers before and after. A gap that grows from 200 to 210 pixels
// gives kSpread; one that grows from 200 to 200.05 stays within the threshold and gives kSteady.
int CameraController_Third::IsEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2) const {
    const float growth = Distance(nP1, nP2) - Distance(oP1, oP2);
    return growth > kPinchThreshold ? kSpread : growth < -kPinchThreshold ? kClosed : kSteady;
}

// Does nothing until the rig has both a follow and a look-at target. With isChangeX false, xAxis
// is ignored and the horizontal axis stays as ForcePose leaves it.
void CameraController_Third::ResetCameraPosAndRotation(float xAxis, bool isChangeX, float yAxis) {
    if (!m_RigcamFree || !m_RigcamFree->follow || !m_RigcamFree->lookAt) return;
    FreeLookCamera& rig = *m_RigcamFree;
    rig.ForcePose(rig.follow->Position(), rig.lookAt->Rotation());
    if (isChangeX) rig.xAxis.value = xAxis;
    rig.yAxis.value = yAxis;
}

void CameraController_Third::ShowOrHideCharacterRoot(bool isShow) {
    // The reference is kept after the first successful search, so showing the object again does
    // not depend on finding it by name while it is switched off.
    if (!CharacterRoot) CharacterRoot = SceneObject::Find("CharacterRoot");
    if (CharacterRoot) CharacterRoot->SetActive(isShow);
}

void CameraController_Third::OnFixedStep() {
    if (!m_RigcamFree) return;
    // The rig holds its input, so a turn that a second finger interrupts would go on for as long as that is down.
    m_RigcamFree->xAxis.inputValue = m_RigcamFree->yAxis.inputValue = 0;
    // With a finger on the joystick, a second touch means walking while looking around, so it
    // turns the camera and is not read as a pinch.
    if (Input::TouchCount() < 2 || (etcJoystick && etcJoystick->IsTouched())) {
        FollowTouchPad();
    } else if (etcJoystick && !Pinch()) {
        return;
    }
    // Also runs in steps without a pinch, because other code, such as the football's camera
    // return, writes the distance directly and relies on this to reach the orbits.
    if (playerPerson) ApplyDistance();
}

// Passes on only the stronger direction, so a slanted drag does not turn and tilt at once. A pad
// axis of (10, 4) gives 0.5 sideways and nothing upright; a tie goes sideways. The other input
// stays at the 0 that OnFixedStep has just written.
void CameraController_Third::FollowTouchPad() {
    if (!etcPadTouch) return;
    const Vector2 input = etcPadTouch->Axis() / kSliderRatio;
    if (std::abs(input.x) >= std::abs(input.y)) {
        m_RigcamFree->xAxis.inputValue = input.x;
    } else {
        m_RigcamFree->yAxis.inputValue = input.y;
    }
}

// Needs two touches, which OnFixedStep has checked. The old positions are updated only here, so
// the change is measured from one call to the next.
bool CameraController_Third::Pinch() {
    const Vector2 first = Input::GetTouch(0).position;
    const Vector2 second = Input::GetTouch(1).position;
    const int change = IsEnlarge(oldPos1, oldPos2, first, second);
    oldPos1 = first;
    oldPos2 = second;
    // Spreading the fingers brings the camera nearer. The limit is tested before the step, so 1.55
    // can become 1.45; ApplyDistance then brings it back to 1.5.
    if (change == kSpread && distance > minDistance) distance -= kZoomStep;
    if (change == kClosed && distance < maxDistance) distance += kZoomStep;
    return change != kSteady;
}

// Moves all three orbits by the same amount, so they keep their differences. With radii 2, 3, 2
// and a distance of 4 the zoom is 1, the radii become 3, 4, 3 and the tilt speed becomes 4 * 1.5 /
// 3 = 2.
void CameraController_Third::ApplyDistance() {
    distance = Math::Clamp(distance, minDistance, maxDistance);
    const float zoom = distance - At(OrignalRadius, 1);
    for (int i = 0; Orbit * orbit : m_RigcamFree->Orbits()) orbit->radius = zoom + At(OrignalRadius, i++);
    m_RigcamFree->yAxis.maxSpeed = distance * kTiltSpeed / kDefaultDistance;
}

void CameraController_Third::Describe(Type<CameraController_Third>& type) {
    using Self = CameraController_Third;
    type.Field("m_Camera", &Self::m_Camera, Stored | Script)
        .Field("playerPerson", &Self::playerPerson, Stored | Script)
        .Field("distance", &Self::distance, Stored | Script)
        .Field("maxDistance", &Self::maxDistance, Stored | Script)
        .Field("minDistance", &Self::minDistance, Stored | Script)
        .Field("OrignalRadius", &Self::OrignalRadius, Stored | Script)
        .Field("x", &Self::x, Stored | Script)
        .Field("etcPadTouch", &Self::etcPadTouch, Stored | Script)
        .Field("etcJoystick", &Self::etcJoystick, Stored | Script)
        .Field("isJump", &Self::isJump, Stored | Script)
        .Property("RigcamFreeLook", &Self::RigcamFreeLook)
        .Method("SetFollowTarget", &Self::SetFollowTarget)
        .Method("SetRigcamFreeProperty", &Self::SetRigcamFreeProperty)
        .Method("SetTouChPad", &Self::SetTouChPad)
        .Method("SetJoyStick", &Self::SetJoyStick)
        .Method("IsEnlarge", &Self::IsEnlarge)
        .Method("ResetCameraPosAndRotation", &Self::ResetCameraPosAndRotation)
        .Method("ShowOrHideCharacterRoot", &Self::ShowOrHideCharacterRoot);
}

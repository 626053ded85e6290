#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class FreeLookCamera;
class Joystick;
class TouchPad;
}  // namespace Vessa

/// On the main camera, beside the rig's brain: has the free-look camera circle the avatar, turned by the touch pad and
/// zoomed by a pinch. Scripts depend on the spelling of the members.
class CameraController_Third : public Component {
public:
    /// What `IsEnlarge` answers.
    static constexpr int kSpread = 0, kClosed = 1, kSteady = 2;

    Ref<Transform> playerPerson;
    /// The middle orbit's radius.
    float distance = 3;
    float maxDistance = 6;
    float minDistance = 1.5f;
    /// Of the top, middle and bottom orbits, before any zoom.
    std::vector<float> OrignalRadius = {2, 3, 2};
    Ref<TouchPad> etcPadTouch;
    Ref<Joystick> etcJoystick;

    // Kept for the scripts.
    Vector3 m_Camera;
    float x = 20;
    bool isJump = false;

    /// The one on the main camera; empty when there is none.
    static Ref<CameraController_Third> OnMainCamera();

    /// The target needs a child "HeadPos" to look at.
    void SetFollowTarget(const Ref<Transform>& obj);
    /// Sets the rig up. When that is no free-look camera, it asks the host to close the module.
    void SetRigcamFreeProperty();
    void SetTouChPad(Transform& obj);
    void SetJoyStick(Transform& obj);
    /// Empty until the rig is set up.
    const Ref<FreeLookCamera>& RigcamFreeLook() const { return m_RigcamFree; }

    /// How two fingers have moved from their old positions to their new ones.
    int IsEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2) const;
    /// Cuts to these axis values.
    void ResetCameraPosAndRotation(float xAxis, bool isChangeX, float yAxis);
    void ShowOrHideCharacterRoot(bool isShow);

    static void Describe(Type<CameraController_Third>& type);

private:
    void OnFixedStep() override;
    void FollowTouchPad();
    /// False when the fingers have kept their distance.
    bool Pinch();
    void ApplyDistance();

    Vector2 oldPos1, oldPos2;
    Ref<FreeLookCamera> m_RigcamFree;
    Ref<SceneObject> CharacterRoot;
};

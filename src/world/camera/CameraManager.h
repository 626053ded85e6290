#pragma once

#include "core/singleton/MonoSingleton.h"

namespace Vessa {
class Camera;
class Texture2D;
}  // namespace Vessa

/// The way to the scene camera and the UI camera. It also turns taps on the world into actions.
class CameraManager : public MonoSingleton<CameraManager> {
public:
    /// Both are looked up again once the one that was found is gone; empty when there is none.
    Ref<Camera> Main();
    Ref<Camera> UICamera();
    void SetMainEnabled(bool isEnable);

    /// One frame of the main camera (id 1) or the UI camera (any other); empty when that camera is off.
    Ref<Texture2D> Capture(int width, int height, int cameraId);

    /// Cleans up when the user leaves the module.
    void BackEvent();

    static void Describe(Type<CameraManager>& type);

protected:
    void Init() override;

private:
    void OnFrame() override;
    /// False when the UI has taken the press.
    bool HandlePress();
    void HandleRelease();

    Ref<Camera> main;
    Ref<Camera> ui_camera;
    Vector2 m_PressPos;
    bool m_IsNPC = false;
    Ref<SceneObject> m_NPCObj;
};

/// Gives `transform` the main camera's rotation, if there is a main camera.
void FaceAsMainCamera(Transform& transform);

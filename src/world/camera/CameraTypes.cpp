/*
 * Registers the camera manager, the orbit controller and the two bubble components for reflection.
 */
#include "world/camera/CameraTypes.h"

#include "engine/reflect/Type.h"
#include "world/camera/BubbleBtnCtrl.h"
#include "world/camera/CameraController_Third.h"
#include "world/camera/CameraManager.h"

void RegisterCameraTypes() {
    Register<CameraManager, CameraController_Third, BubbleBtnCtrl, BubbleSensorsAnalytics>();
}

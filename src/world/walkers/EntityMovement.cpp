/*
 * Shifts its object level and opposite to the main camera's movement since the last check, by at
 * most speed times the frame time: 0.2 * 0.02 s = 0.004 units.
 */
#include "world/walkers/EntityMovement.h"

#include "engine/render/Camera.h"
#include "world/camera/CameraManager.h"

namespace {

constexpr double kLeastInterval = 0.00001;
constexpr float kLeastSquaredMove = 0.00001f;

}  // namespace

void EntityMovement::OnStart() {
    mainCamera = CameraManager::Instance().Main();
}

void EntityMovement::OnFrame() {
    if (!mainCamera || Time::PreciseNow() - checktime <= kLeastInterval) return;
    checktime = Time::PreciseNow();
    const Vector3 camera = mainCamera->GetTransform().Position();
    // The position is stored before the threshold test, so tiny moves do not add up.
    const Vector3 delta = camera - std::exchange(lastpos, camera);
    if (delta.SqrMagnitude() <= kLeastSquaredMove) return;
    const Vector3 position = GetTransform().Position();
    GetTransform().SetPosition(MoveTowards(position, position - delta.Flat(), speed * Time::Delta()));
}

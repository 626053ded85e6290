#include "core/logging/LoggerOnClick.h"

#include "core/settings/GlobalSetting.h"
#include "engine/input/Input.h"
#include "engine/ui/events/EventSystem.h"

void LoggerOnClick::OnFrame() {
    if (!GlobalSetting::DebugMode() || !Input::GetMouseButtonDown(0)) return;
    pressedPaths_.clear();
    for (const Ref<SceneObject>& hit : EventSystem::RaycastAll(Input::MousePosition()))
        pressedPaths_.push_back(hit->GetTransform().Path());
}

/*
 * Moves one click effect to each new press and starts it there. OnCreate finds the parts by their
 * paths, and OnFrame asks NewPress for a position and does the rest.
 */
#include "ui/widgets/UIClickEffect.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"

namespace {

/// Where a press began in this frame. A second finger does not count.
std::optional<Vector2> NewPress() {
    // Desktops are asked for the left mouse button, other platforms for a single touch.
    if (Device::Facts().platform == DevicePlatform::Desktop) {
        if (Input::GetMouseButtonDown(0)) return Input::MousePosition();
    } else if (Input::TouchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began) {
        return Input::GetTouch(0).position;
    }
    return std::nullopt;
}

}  // namespace

// Parts that are not found stay empty; without the effect's transform, OnFrame does nothing.
void UIClickEffect::OnCreate() {
    Instance = this;
    effectGo = GetTransform().Find("ContentRoot/FX_ClickEffect");
    if (const auto camera = SceneObject::Find("UIRoot/UICamera")) uiCamera = camera->GetComponent<Camera>();
    const Ref<Transform> sparks = effectGo ? effectGo->Find("Position/ClickEffect") : nullptr;
    if (sparks) particle = sparks->GetComponent<ParticleSystem>();
}

void UIClickEffect::OnFrame() {
    const std::optional<Vector2> press = NewPress();
    if (!press || !effectGo) return;
    // If the point cannot be converted, the effect goes to the local origin.
    const Vector2 position = GetRectTransform().ScreenPointToLocal(*press, uiCamera).value_or(Vector2());
    effectGo->SetLocalPosition(Vector3::From(position));
    // The first press switches the object on. Later ones find it on already, so they restart the
    // particles instead.
    if (std::exchange(firstClick, false)) {
        effectGo->Owner().SetActive(true);
    } else if (particle) {
        particle->Simulate(0);
        particle->Play();
    }
}

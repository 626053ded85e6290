/*
 * Switches a check mark on and off and lets a group keep its toggles exclusive. Set obeys the
 * group's rules, while Switch changes one toggle regardless of them. A toggle is in the group's
 * list only while it is active and enabled, joining in OnEnable and leaving in OnDisable.
 */
#include "engine/ui/controls/Toggle.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/ui/graphics/Graphic.h"

namespace Vessa {
namespace {

constexpr float kCheckMarkFade = 0.1f;

}  // namespace

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    const auto found = std::ranges::find_if(toggles_, [](const Ref<Toggle>& toggle) { return toggle->IsOn(); });
    return found == toggles_.end() ? nullptr : *found;
}

void ToggleGroup::SetAllTogglesOff() {
    // Switch is used because Set would refuse when allowSwitchOff is false.
    if (const Ref<Toggle> active = ActiveToggle()) active->Switch(false, true);
}

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff, Stored | Script)
        .Property("activeToggle", &ToggleGroup::ActiveToggle)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    const bool grouped = group_ && group_->IsEnabled() && IsActiveAndEnabled();
    if (grouped && !on && !group_->allowSwitchOff) return;

    // The handlers of the others see this one on already, and may switch again.
    Switch(on, false);
    if (grouped) SwitchOthersOff(notify);
    // A handler of another toggle may have switched that one back on and so this one off;
    // announcing `on` would then be false.
    if (notify && isOn_ == on) onValueChanged.Raise(on);
}

void Toggle::Switch(bool on, bool notify) {
    if (!Change(isOn_, on)) return;
    if (graphic) graphic->FadeTintAlpha(on ? 1 : 0, kCheckMarkFade);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::SwitchOthersOff(bool notify) {
    // Handlers run inside the loop and may enable, disable or regroup toggles, so it walks a copy.
    // isOn_ is read again each time, as a handler may also switch this toggle off.
    for (const Ref<Toggle>& other : std::vector(group_->toggles_)) {
        if (isOn_ && other && other != this) other->Switch(false, notify);
    }
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
    // LeaveGroup works on group_, so the old group must still be there.
    LeaveGroup();
    group_ = group;
    if (IsActiveAndEnabled()) JoinGroup();
}

void Toggle::JoinGroup() {
    if (!group_) return;
    group_->toggles_.emplace_back(this);
    // A toggle that is on when it joins wins over the one that was on before.
    if (group_->IsEnabled()) SwitchOthersOff(true);
}

void Toggle::LeaveGroup() {
    if (group_) std::erase(group_->toggles_, Ref(this));
}

void Toggle::OnPointerClick(PointerEvent& event) {
    if (Accepts(event)) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
    if (IsUsable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // The base class knows nothing of the check mark, so it is set here, without a fade.
    if (graphic) graphic->FadeTintAlpha(isOn_ ? 1 : 0, 0);
    JoinGroup();
}

void Toggle::OnDisable() {
    LeaveGroup();
    Selectable::OnDisable();
}

void Toggle::Describe(Type<Toggle>& type) {
    type.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn, Stored | Script)
        .Field("graphic", &Toggle::graphic, Stored | Script)
        .Property("group", &Toggle::Group, &Toggle::SetGroup, Stored | Script)
        .Field("onValueChanged", &Toggle::onValueChanged, Stored | Script)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

}  // namespace Vessa

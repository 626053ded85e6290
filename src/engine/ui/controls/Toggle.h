#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Vessa {

class Toggle;

/// Keeps at most one of its enabled toggles on.
class ToggleGroup : public UiComponent {
public:
    /// Empty when none is on.
    Ref<Toggle> ActiveToggle() const;
    void SetAllTogglesOff();

    /// Without it, the toggle that is on stays on until another is.
    bool allowSwitchOff = false;

    static void Describe(Type<ToggleGroup>& type);

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    const Ref<ToggleGroup>& Group() const { return group_; }
    void SetGroup(const Ref<ToggleGroup>& group);

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit() override;

    /// The check mark, which fades in and out; may be empty.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    static void Describe(Type<Toggle>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    /// Whatever the group allows.
    void Switch(bool on, bool notify);
    /// For as long as this one is on.
    void SwitchOthersOff(bool notify);
    void JoinGroup();
    void LeaveGroup();

    Ref<ToggleGroup> group_;
    bool isOn_ = false;
};

}  // namespace Vessa

#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"

/// A toggle with the click sound.
class ToggleEx : public Toggle {
public:
    void OnPointerClick(PointerEvent& event) override;
};

/// Shows the state of its object's toggle in a way of its own. It looks once a frame, and so also follows a change
/// that raised no event.
class ToggleCompanion : public Component {
public:
    void SetIsOnWithoutNotify(bool value) { mToggle->SetIsOnWithoutNotify(value); }
    /// A label that is not localized shows the key's digits.
    void SetText(int key, const std::vector<std::string>& stringStack) const;
    void SetText(const std::string& str) const;
    void SetActive(bool active) const { Owner().SetActive(active); }

    std::vector<Ref<Text>> toggleText;
    /// Takes the check mark from the toggle, which then no longer fades it.
    bool blockGraphic = true;
    Ref<Toggle> mToggle;
    Vector3 normalScale = Vector3::one;
    Vector3 markScale;

protected:
    virtual void OnToggleValueChanged(bool isOn) = 0;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

    void ShowState();

    bool isToggleOn = false;
};

/// Shows one of two transforms: the other is put far away and shrinks.
class ToggleExtension : public ToggleCompanion {
public:
    /// Shown while the toggle is on, and while it is off. Either may be empty.
    Ref<Transform> markTransform;
    Ref<Transform> normalTransform;
    Vector3 markPosition{100000, 0, 0};

    static void Describe(Type<ToggleExtension>& type);

private:
    void OnToggleValueChanged(bool isOn) override;
    void Show(const Ref<Transform>& transform, bool shown) const;
};

/// Grows while its toggle is on.
class ToggleScaleAnim : public ToggleCompanion {
public:
    ToggleScaleAnim() { markScale = Vector3::one * 1.1f; }

    float ScaleDuration = 1;

    static void Describe(Type<ToggleScaleAnim>& type);

private:
    void OnToggleValueChanged(bool isOn) override;
};

/// Shows one set of objects while its toggle is on, and another while it is off.
class ToggleSelectObject : public Component {
public:
    std::vector<Ref<SceneObject>> NormalObjectList;
    std::vector<Ref<SceneObject>> SelectObjectList;

    static void Describe(Type<ToggleSelectObject>& type);

private:
    void OnCreate() override;
    void OnStart() override { Apply(GetComponent<Toggle>()->IsOn()); }

    void Apply(bool isOn) const;
};

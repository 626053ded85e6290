/*
 * Adds sound, labels and visual states to toggles. A companion finds the toggle on its own object,
 * compares its state with the last one shown in every frame, and hands changes to
 * OnToggleValueChanged, where each subclass moves or scales its parts. ToggleSelectObject listens
 * to the toggle's event instead and switches two lists of objects.
 */
#include "ui/controls/Toggles.h"

#include "engine/reflect/Type.h"
#include "engine/tween/Tweens.h"
#include "ui/controls/ClickSound.h"
#include "ui/texts/LocalizationText.h"

namespace {

constexpr float kSwapSeconds = 1;

/// Takes a copy of the list, which the objects' scripts may change.
void SetAllActive(std::vector<Ref<SceneObject>> objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->SetActive(active);
    }
}

// Shared by both companions, which differ in whether scripts may reach `blockGraphic`.
template <class T>
Type<T>& DescribeCompanion(Type<T>& type, Access blockGraphicAccess) {
    return type.Field("toggleText", &T::toggleText, Stored)
        .Field("blockGraphic", &T::blockGraphic, blockGraphicAccess)
        .Field("normalScale", &T::normalScale, Stored)
        .Field("markScale", &T::markScale, Stored);
}

}  // namespace

void ToggleEx::OnPointerClick(PointerEvent& event) {
    Toggle::OnPointerClick(event);
    PlayClickSound();
}

void ToggleCompanion::SetText(int key, const std::vector<std::string>& stringStack) const {
    // Walks a copy, so that the list may change while the labels are being set.
    for (const Ref<Text>& label : std::vector(toggleText)) {
        if (const auto localized = Cast<LocalizationText>(label)) {
            localized->SetLocationText(key, stringStack);
        } else if (label) {
            // A plain label cannot look up the key, so it shows the number itself: 1024 becomes
            // "1024".
            label->SetText(ToText(key));
        }
    }
}

void ToggleCompanion::SetText(const std::string& str) const {
    for (const Ref<Text>& label : std::vector(toggleText)) {
        if (label) label->SetText(str);
    }
}

void ToggleCompanion::OnEnable() {
    mToggle = GetComponent<Toggle>();
    // Shown at once, because the toggle may have changed while this component was disabled.
    if (mToggle) ShowState();
}

void ToggleCompanion::OnStart() {
    // Takes the graphic away from the toggle, which then no longer fades it, and makes it fully
    // opaque at once.
    if (blockGraphic && mToggle && mToggle->graphic) std::exchange(mToggle->graphic, nullptr)->FadeTintAlpha(1, 0);
}

void ToggleCompanion::OnFrame() {
    // Comparing the state also catches changes that raise no event, such as those by
    // SetIsOnWithoutNotify.
    if (mToggle && mToggle->IsOn() != isToggleOn) ShowState();
}

void ToggleCompanion::ShowState() {
    isToggleOn = mToggle->IsOn();
    OnToggleValueChanged(isToggleOn);
}

void ToggleExtension::OnToggleValueChanged(bool isOn) {
    Show(markTransform, isOn);
    Show(normalTransform, !isOn);
}

void ToggleExtension::Show(const Ref<Transform>& transform, bool shown) const {
    if (!transform) return;
    // The position jumps while the scale glides for a second. When the toggle goes on, the mark
    // moves to zero at `normalScale`, and the normal part to `markPosition` at `markScale`.
    transform->SetLocalPosition(shown ? Vector3::zero : markPosition);
    Tweens::Scale(*transform, shown ? normalScale : markScale, kSwapSeconds);
}

void ToggleExtension::Describe(Type<ToggleExtension>& type) {
    using Self = ToggleExtension;
    DescribeCompanion(type, Stored | Script)
        .Field("markTransform", &Self::markTransform, Stored)
        .Field("normalTransform", &Self::normalTransform, Stored)
        .Field("markPosition", &Self::markPosition, Stored)
        .Field("mToggle", &Self::mToggle, Script | ReadOnly)
        .Method("SetIsOnWithoutNotify", &Self::SetIsOnWithoutNotify)
        .Method("SetText", Overload<int, const std::vector<std::string>&>(&Self::SetText))
        .Defaults(std::vector<std::string>())
        .Method("SetText", Overload<const std::string&>(&Self::SetText))
        .Method("SetActive", &Self::SetActive);
}

void ToggleScaleAnim::OnToggleValueChanged(bool isOn) {
    // Here `markScale` belongs to the on state, whereas ToggleExtension gives it to whichever part
    // is set aside.
    Tweens::Scale(GetTransform(), isOn ? markScale : normalScale, ScaleDuration);
}

void ToggleScaleAnim::Describe(Type<ToggleScaleAnim>& type) {
    DescribeCompanion(type, Stored).Field("ScaleDuration", &ToggleScaleAnim::ScaleDuration, Stored);
}

void ToggleSelectObject::OnCreate() {
    // The object must have a Toggle, as the result is used unchecked. The lists stay as they are
    // until the first change.
    GetComponent<Toggle>()->onValueChanged.Add({this, [this](bool isOn) { Apply(isOn); }});
}

void ToggleSelectObject::Apply(bool isOn) const {
    SetAllActive(SelectObjectList, isOn);
    // Runs second, so an object in both lists ends up inactive when the toggle is on.
    SetAllActive(NormalObjectList, !isOn);
}

void ToggleSelectObject::Describe(Type<ToggleSelectObject>& type) {
    type.Field("NormalObjectList", &ToggleSelectObject::NormalObjectList, Stored)
        .Field("SelectObjectList", &ToggleSelectObject::SelectObjectList, Stored);
}

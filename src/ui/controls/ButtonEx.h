#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/controls/Button.h"

/// The screens' standard button: it plays the click sound, ignores clicks that come too fast, and can report being
/// held. A press neither tints nor selects it.
class ButtonEx : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    void OnPointerClick(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSubmit() override;

    /// The least game time between two clicks.
    float ClickWaitTime = 0.1f;
    bool IsPlaySound = true;
    Event<> onClick;
    /// After a second of holding, if `canPress` is set.
    Event<> onPress;
    bool canPress = false;

    static void Describe(Type<ButtonEx>& type);

private:
    void Press();
    Sequence OnPressDown();

    double lastClickTime = 0;
    bool pressClick = false;
    Ref<SequenceRun> hold_;
};

/// Repeats its click, without the sound, from the press until the release. The release is an ordinary click.
class LongPressButton : public ButtonEx {
public:
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

    /// Milliseconds of unscaled time: added to the first interval, and between two clicks.
    int EnterTime = 200;
    int IntervalTime = 100;
    /// When a press that has clicked ends.
    Action EndCallback;

    static void Describe(Type<LongPressButton>& type);

private:
    /// Presses, or ends of presses, that are closer than this in game time count as one.
    static constexpr double ContinuousLockInterval = 0.01;

    void OnDisable() override;

    Sequence RepeatClicks();
    void EndHandle(bool isInvokeEnd);

    double downTimeCache = 0;
    double upTimeCache = 0;
    bool isCanEnd = false;
    Ref<SequenceRun> repeating_;
};

/// Finds its object's button, of either kind, and takes all handlers off it when it is destroyed.
class UIFunctionBtn : public Component {
public:
    /// Templates store these two; nothing reads them.
    int formId = 85;
    int param = -1;

    static void Describe(Type<UIFunctionBtn>& type);

private:
    void OnStart() override;
    void OnDestroy() override;

    Ref<Event<>> click_;
};

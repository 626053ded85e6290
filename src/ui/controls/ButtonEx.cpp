/*
 * Turns pointer and submit events into clicks, holds and repeated clicks. ButtonEx sends clicks
 * and submits through one gate, which drops those that come too fast, and times a hold with a
 * sequence that the release stops. LongPressButton replaces that hold with a sequence that raises
 * clicks until the press ends.
 */
#include "ui/controls/ButtonEx.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "ui/controls/ClickSound.h"

namespace {

constexpr float kHoldSeconds = 1;
constexpr float kLockRetrySeconds = 0.033f;
constexpr double kMillisecond = 0.001;

}  // namespace

void ButtonEx::Press() {
    // While the flag of a completed hold is set, a submit or click uses it up instead of raising
    // `onClick`, but still plays the sound.
    if (!pressClick) {
        // Dropped clicks do not restart the wait. At 0.1 seconds, after a click at 5.00 one at
        // 5.06 is dropped and one at 5.11 passes.
        if (!IsUsable() || Time::PreciseNow() - lastClickTime < ClickWaitTime) return;
        // Stored before the event, so that a handler that clicks again meets the wait.
        lastClickTime = Time::PreciseNow();
        onClick.Raise();
    }
    pressClick = false;
    if (IsPlaySound) PlayClickSound();
}

void ButtonEx::OnPointerClick(PointerEvent& event) {
    if (event.button == PointerButton::Left) Press();
}

void ButtonEx::OnPointerDown(PointerEvent&) {
    StopSequence(hold_);
    hold_ = StartSequence(OnPressDown());
}

void ButtonEx::OnPointerUp(PointerEvent&) {
    pressClick = false;
    StopSequence(hold_);
}

Sequence ButtonEx::OnPressDown() {
    co_await Seconds(kHoldSeconds);
    // Read after the wait, so a change of `canPress` during the hold still counts.
    if (!canPress) co_return;
    pressClick = true;
    onPress.Raise();
}

void ButtonEx::OnSubmit() {
    Press();
    FlashPressed();
}

void ButtonEx::Describe(Type<ButtonEx>& type) {
    using Self = ButtonEx;
    type.Field("ClickWaitTime", &Self::ClickWaitTime, Stored | Script)
        .Field("IsPlaySound", &Self::IsPlaySound, Stored | Script)
        .Field("onClick", &Self::onClick, Stored | Script)
        .Field("onPress", &Self::onPress, Stored | Script)
        .Field("canPress", &Self::canPress, Stored | Script)
        .Method("OnPointerClick", &Self::OnPointerClick)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp)
        .Method("OnSubmit", [](Self& self, const Ref<PointerEvent>&) { self.OnSubmit(); })
        .Defaults(Value());
}

// The base is not called, so no hold is timed and `onPress` is not raised.
void LongPressButton::OnPointerDown(PointerEvent&) {
    StopSequence(repeating_);
    repeating_ = StartSequence(RepeatClicks());
}

Sequence LongPressButton::RepeatClicks() {
    while (downTimeCache >= Time::PreciseNow() - ContinuousLockInterval) co_await UnscaledSeconds(kLockRetrySeconds);
    downTimeCache = Time::PreciseNow();

    // Counted from the press, so that the frames' rounding does not add up.
    double due = Time::PreciseUnscaledNow() + EnterTime * kMillisecond;
    // From here on the press has clicked, which EndHandle needs to know. With 200 and 100
    // milliseconds the clicks come at 0, 300, 400 and so on, since the first interval has both
    // added.
    for (isCanEnd = true; isCanEnd;) {
        onClick.Raise();
        // After a long frame the next click is due at once, and the missed ones are not made up
        // for.
        due = std::max(due + IntervalTime * kMillisecond, Time::PreciseUnscaledNow());
        co_await UnscaledSeconds(static_cast<float>(due - Time::PreciseUnscaledNow()));
    }
}

void LongPressButton::OnPointerUp(PointerEvent&) {
    EndHandle(true);
}

void LongPressButton::OnPointerExit(PointerEvent& event) {
    ButtonEx::OnPointerExit(event);
    EndHandle(true);
}

void LongPressButton::OnDisable() {
    ButtonEx::OnDisable();
    EndHandle(false);
}

void LongPressButton::EndHandle(bool isInvokeEnd) {
    StopSequence(repeating_);
    // A release and an exit may both end the same press; the exchange lets only the first go on. A
    // press that was stopped before its first click has no end to report.
    if (!std::exchange(isCanEnd, false) || !isInvokeEnd) return;
    if (upTimeCache >= Time::PreciseNow() - ContinuousLockInterval) return;
    upTimeCache = Time::PreciseNow();
    EndCallback();
}

void LongPressButton::Describe(Type<LongPressButton>& type) {
    // Only a script can say what the end of a press does.
    type.Field("EnterTime", &LongPressButton::EnterTime, Stored)
        .Field("IntervalTime", &LongPressButton::IntervalTime, Stored)
        .Field("EndCallback", &LongPressButton::EndCallback);
}

void UIFunctionBtn::OnStart() {
    // A Button is preferred if the object has both kinds.
    if (const Ref<Button> button = GetComponent<Button>()) {
        click_ = button->onClick;
    } else if (const Ref<ButtonEx> buttonEx = GetComponent<ButtonEx>()) {
        click_ = buttonEx->onClick;
    }
}

void UIFunctionBtn::OnDestroy() {
    // Empty if OnStart has not run or found no button.
    if (click_) click_->Clear();
}

void UIFunctionBtn::Describe(Type<UIFunctionBtn>& type) {
    type.Field("formId", &UIFunctionBtn::formId, Stored).Field("param", &UIFunctionBtn::param, Stored);
}

/*
 * Puts the update's status, progress and questions on the screen. Creation looks up all elements,
 * connects the buttons and hides what is not needed yet; after that the updater drives everything
 * through the listener's methods. A question returns a wait object, and the press of a button
 * writes its number there and closes the dialog. Texts come from the string table, or from the
 * standby wordings while that table is empty.
 */
#include "ui/startup/UIUpdater.h"

#include "localization/LocalizationManager.h"
#include "ui/startup/FindElement.h"
#include "ui/startup/StandbyTexts.h"

namespace {

// Ids of the string table.
constexpr int kCheckingText = 600366;
constexpr int kLoadingText = 600365;
constexpr int kExtractingText = 600364;

/// Always through the formatter, so that a "{0}" never shows.
std::string GetString(int id, std::string_view argument = {}) {
    auto& localization = Common::Language::LocalizationManager::Instance();
    // Standby wordings count only while the table is empty. An id without one goes to the manager
    // even then.
    const std::string_view standby = localization.IsTableEmpty() ? StandbyText(localization.CurrentLauguage(), id) : "";
    // For example, 600340 with the argument "12 MB" reads "An update of 12 MB will be downloaded."
    // in English.
    return standby.empty() ? localization.GetString(id, argument) : Format(standby, argument);
}

}  // namespace

void UIUpdater::OnCreate() {
    statusText = FindElement<Text>(*this, "ContentRoot/LoadingDesc");
    slider = FindElement<Slider>(*this, "ContentRoot/SliderBar");
    downloadObj = FindElement(*this, "ContentRoot/dowload");
    downScheduleText = FindElement<Text>(*this, "ContentRoot/dowload/schedule");
    downSliderText = FindElement<Text>(*this, "ContentRoot/text");
    tipsObj = FindElement(*this, "UINoticeTip");
    titleText = FindElement<Text>(*this, "UINoticeTip/WinTitle");
    contentText = FindElement<Text>(*this, "UINoticeTip/NoticeInfo");
    maskBtn = FindElement<Button>(*this, "UINoticeTip/MaskBtn");
    maskBtn->onClick.Add({this, [this] { OnMaskBtn(); }});
    // The index starts at 1 because it serves both as the number in the element's path and as the
    // answer that is reported.
    for (int index = 1; Choice & choice : choices_) {
        const std::string path = Format("UINoticeTip/Buttons/Button{0}", index);
        choice = {FindElement<Button>(*this, path), FindElement<Text>(*this, path + "/text")};
        // Captures the index by value, so the increment below does not change what this button
        // reports.
        choice.button->onClick.Add({this, [this, index] { OnButtonClick(index); }});
        ++index;
    }
    SetProgressShown(false);
    tipsObj->SetActive(false);
    // Stays the last step, so that a set-up that stops earlier leaves the screen marked as not
    // whole.
    isWhole_ = true;
}

void UIUpdater::OnDestroy() {
    // An element may be missing here if creation did not get as far as finding it.
    if (maskBtn) maskBtn->onClick.Clear();
    for (const Choice& choice : choices_) {
        if (choice.button) choice.button->onClick.Clear();
    }
}

// The progress elements appear with Loading, stay as they are through Extracting and disappear
// with Finish, which shows the same words as Extracting.
void UIUpdater::UpdateStatus(::UpdateStatus status) {
    switch (status) {
        case ::UpdateStatus::Checking: statusText->SetText(GetString(kCheckingText)); break;
        case ::UpdateStatus::Loading:
            statusText->SetText(GetString(kLoadingText));
            SetProgressShown(true);
            break;
        case ::UpdateStatus::Extracting: statusText->SetText(GetString(kExtractingText)); break;
        case ::UpdateStatus::Finish:
            statusText->SetText(GetString(kExtractingText));
            SetProgressShown(false);
            break;
    }
}

void UIUpdater::SetProgressShown(bool shown) {
    slider->Owner().SetActive(shown);
    downloadObj->SetActive(shown);
    downSliderText->Owner().SetActive(shown);
}

void UIUpdater::UpdateProgress(float current, float total) {
    // An unknown total of 0 counts as no progress, and so does a quotient that is not a number.
    // The clamp keeps the bar within its ends when `current` exceeds `total`.
    const float ratio = total == 0 || std::isnan(current / total) ? 0 : Math::Clamp01(current / total);
    slider->SetNormalizedValue(ratio);
    // With 30 of 40 the ratio is 0.75, shown as "75%" and "[30/40]". Rounding down makes 0.999
    // read "99%", not "100%".
    downSliderText->SetText(Format("{0}%", Math::FloorToInt(ratio * 100)));
    downScheduleText->SetText(Format("[{0}/{1}]", Math::ToInt(current), Math::ToInt(total)));
}

Ref<WaitClick> UIUpdater::WaitAction(int title, int content, int text1, std::string_view param) {
    return Ask(title, content, param, {text1});
}

Ref<WaitClick> UIUpdater::WaitAction(int title, int content, int text1, int text2, std::string_view param) {
    return Ask(title, content, param, {text1, text2});
}

Ref<WaitClick> UIUpdater::WaitAction(int title, int content, int text1, int text2, int text3, std::string_view param) {
    return Ask(title, content, param, {text1, text2, text3});
}

// Takes one to three answers, as many as there are buttons; a longer list would run past
// `choices_` below. The parameter goes into the content only, while title and buttons are
// formatted with an empty one.
Ref<WaitClick> UIUpdater::Ask(int title, int content, std::string_view param, std::initializer_list<int> answers) {
    for (std::size_t i = 0; i < choices_.size(); ++i) choices_[i].button->Owner().SetActive(i < answers.size());
    titleText->SetText(GetString(title));
    contentText->SetText(GetString(content, param));
    for (std::size_t i = 0; const int answer : answers) choices_[i++].text->SetText(GetString(answer));
    tipsObj->SetActive(true);
    // One wait object serves all questions, so it is reset before it is handed out, lest the last
    // answer count for this question.
    return waitClick->Reset();
}

// The index runs from 1 to 3, in the order in which the answers were passed to `WaitAction`.
void UIUpdater::OnButtonClick(int index) {
    waitClick->clickIndex = index;
    tipsObj->SetActive(false);
}

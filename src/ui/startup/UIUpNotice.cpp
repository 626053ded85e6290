/*
 * Shows a notice and lets a sequence wait for its answer. The three public calls pack their texts
 * and callbacks into a list for one shared sequence, which opens the dialog and then checks a
 * static click index once a frame. A press hides the dialog, stores its number in that index and
 * runs the callback. As the index is static, all dialogs share it.
 */
#include "ui/startup/UIUpNotice.h"

#include "ui/startup/FindElement.h"

namespace {

// In the order of `choices_`, with one path for each of its entries.
constexpr std::string_view kGroupPaths[] = {"ContentRoot/ButtonOne", "ContentRoot/ButtonTwo",
                                            "ContentRoot/ButtonThree"};

}  // namespace

void UIUpNotice::OnCreate() {
    Instance = this;
    titleText = FindElement<Text>(*this, "BgRoot/BgParent/WinTitle");
    noticeText = FindElement<Text>(*this, "ContentRoot/NoticeInfo");
    for (int i = 0; i < std::ssize(choices_); ++i) {
        const std::string path(kGroupPaths[i]);
        choices_[i] = {FindElement(*this, path), FindElement<Button>(*this, path + "/Button"),
                       FindElement<Text>(*this, path + "/Button/text")};
        // Buttons count from 1 outside and from 0 in the array: the group "ButtonTwo" has `i` 1
        // and reports 2.
        choices_[i].button->onClick.Add({this, [this, i] { OnButtonClick(i + 1); }});
    }
}

void UIUpNotice::OnDestroy() {
    Instance = nullptr;
    for (Choice& choice : choices_) {
        choice.callback = nullptr;
        if (choice.button) choice.button->onClick.Clear();
    }
}

Sequence UIUpNotice::ShowOneButtonTip(std::string title, std::string content, std::string btnText, Action callback) {
    return ShowTip(this, std::move(title), std::move(content), {{std::move(btnText), std::move(callback)}});
}

Sequence UIUpNotice::ShowTwoButtonTip(std::string title, std::string content, std::string btnText1,
                                      std::string btnText2, Action callback1, Action callback2) {
    return ShowTip(this, std::move(title), std::move(content),
                   {{std::move(btnText1), std::move(callback1)}, {std::move(btnText2), std::move(callback2)}});
}

Sequence UIUpNotice::ShowThreeButtonTip(std::string title, std::string content, std::string btnText1,
                                        std::string btnText2, std::string btnText3, Action callback1, Action callback2,
                                        Action callback3) {
    return ShowTip(this, std::move(title), std::move(content),
                   {{std::move(btnText1), std::move(callback1)},
                    {std::move(btnText2), std::move(callback2)},
                    {std::move(btnText3), std::move(callback3)}});
}

// The parameters are taken by value because a sequence outlives the call that made it; references
// could dangle by the time it runs. Once the dialog is open, the loop reads the static index alone
// and no longer needs the dialog.
Sequence UIUpNotice::ShowTip(Ref<UIUpNotice> dialog, std::string title, std::string content,
                             std::vector<Answer> answers) {
    dialog->Open(std::move(title), std::move(content), answers);
    while (lastClickIndex_ == kWaiting) co_await NextFrame();
}

void UIUpNotice::Open(std::string title, std::string content, const std::vector<Answer>& answers) {
    Owner().SetActive(true);
    titleText->SetText(std::move(title));
    noticeText->SetText(std::move(content));
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        // With two answers, groups 0 and 1 are shown. Group 2 is hidden and loses the callback
        // that an earlier notice may have left.
        const bool offered = i < answers.size();
        if (offered) choices_[i].text->SetText(answers[i].text);
        choices_[i].group->SetActive(offered);
        choices_[i].callback = offered ? answers[i].callback : nullptr;
    }
    // Replaces the number of the last press, which would otherwise end the new wait at once.
    lastClickIndex_ = kWaiting;
}

// Leaves the click index as it is, so it is a press that ends a waiting sequence, not this call.
void UIUpNotice::Hide() {
    Owner().SetActive(false);
    for (const Choice& choice : choices_) {
        if (choice.group) choice.group->SetActive(false);
    }
}

// The callback comes last because it may open the next notice on this dialog. Hiding afterwards
// would close that notice, and storing the index afterwards would overwrite its `kWaiting`.
void UIUpNotice::OnButtonClick(int index) {
    Hide();
    lastClickIndex_ = index;
    choices_[index - 1].callback();
}

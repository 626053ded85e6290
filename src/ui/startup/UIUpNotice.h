#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

/// A notice around start-up, with ready texts and a callback for each of up to three buttons. It finds its elements by
/// their paths (docs/ui.md lists them).
class UIUpNotice : public Component {
public:
    static constexpr int kWaiting = -1;

    /// The dialog that was created last; empty once any dialog is destroyed.
    static inline Ref<UIUpNotice> Instance;
    /// 0 before the first dialog, `kWaiting` while one is open, then the pressed button from 1 to 3.
    static int LastClickIndex() { return lastClickIndex_; }

    // Each ends after a press, whose callback has run by then. Run it on another object: a press hides this one.
    Sequence ShowOneButtonTip(std::string title, std::string content, std::string btnText, Action callback);
    Sequence ShowTwoButtonTip(std::string title, std::string content, std::string btnText1, std::string btnText2,
                              Action callback1, Action callback2);
    Sequence ShowThreeButtonTip(std::string title, std::string content, std::string btnText1, std::string btnText2,
                                std::string btnText3, Action callback1, Action callback2, Action callback3);
    void Hide();

private:
    struct Answer {
        std::string text;
        Action callback;
    };
    struct Choice {
        Ref<SceneObject> group;
        Ref<Button> button;
        Ref<Text> text;
        Action callback;
    };

    void OnCreate() override;
    void OnDestroy() override;

    /// Static, since the dialog may be gone by the time that the sequence starts.
    static Sequence ShowTip(Ref<UIUpNotice> dialog, std::string title, std::string content,
                            std::vector<Answer> answers);
    void Open(std::string title, std::string content, const std::vector<Answer>& answers);
    void OnButtonClick(int index);

    static inline int lastClickIndex_ = 0;

    Ref<Text> titleText;
    Ref<Text> noticeText;
    std::array<Choice, 3> choices_;
};

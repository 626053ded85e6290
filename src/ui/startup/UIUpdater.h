#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "streaming/update/IProgressListener.h"

/// The update screen: the hot update's status, its progress and its questions. It finds its elements by their paths
/// (docs/ui.md lists them); templates depend on the odd spellings.
class UIUpdater : public Component, public IProgressListener {
public:
    void UpdateStatus(::UpdateStatus status) override;
    void UpdateProgress(float current, float total) override;
    Ref<WaitClick> WaitAction(int title, int content, int text1, std::string_view param) override;
    Ref<WaitClick> WaitAction(int title, int content, int text1, int text2, std::string_view param) override;
    Ref<WaitClick> WaitAction(int title, int content, int text1, int text2, int text3, std::string_view param) override;

    /// It has been created, and has found every element that it needs.
    bool IsWhole() const { return isWhole_; }

private:
    struct Choice {
        Ref<Button> button;
        Ref<Text> text;
    };

    void OnCreate() override;
    void OnDestroy() override;

    void SetProgressShown(bool shown);
    Ref<WaitClick> Ask(int title, int content, std::string_view param, std::initializer_list<int> answers);
    void OnButtonClick(int index);
    /// Does nothing, so that the dialog stays open.
    void OnMaskBtn() {}

    Ref<Text> statusText;
    Ref<Slider> slider;
    Ref<SceneObject> downloadObj;
    Ref<Text> downScheduleText;
    Ref<Text> downSliderText;
    Ref<SceneObject> tipsObj;
    Ref<Text> titleText;
    Ref<Text> contentText;
    /// Swallows the clicks beside the dialog, so that only a button closes it.
    Ref<Button> maskBtn;
    std::array<Choice, 3> choices_;
    Ref<WaitClick> waitClick = New<WaitClick>();
    bool isWhole_ = false;
};

#pragma once

#include "engine/Vocabulary.h"

/// The button in an NPC's speech bubble, on an object named "BubbleBtn". It faces the way the main camera does.
class BubbleBtnCtrl : public Component {
public:
    /// Says what a tap does; the scripts set it when they build the bubble.
    int BubbleBtnId = 0;

    void ClickBubble();

    static void Describe(Type<BubbleBtnCtrl>& type);

private:
    void OnLateFrame() override;
};

/// On an NPC's two info buttons: reports their taps to the scripts.
class BubbleSensorsAnalytics : public Component {
public:
    void ClickNpcBtn(int id);

    static void Describe(Type<BubbleSensorsAnalytics>& type);
};

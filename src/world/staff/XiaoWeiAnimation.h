#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Animator;
}

/// What the greeting NPC is doing, for `GenerateBubbleText::SetTypeInteraction`.
struct CustomInteractionType {
    static constexpr int KeepAway = 1;
    static constexpr int Talk = 2;
    static constexpr int Rest = 3;

    static void Describe(Type<CustomInteractionType>& type);
};

/// Picks the greeting NPC's poses by chance, through its animator's parameter "state".
class XiaoWeiAnimation : public Component {
public:
    int weight_Stand01 = 70;
    int weight_Stand02 = 30;

    void SetIdleAnim();
    void SetGreetingAnim();
    void SetTalkAnim();
    /// Each draws a state without setting it.
    int GetIdleRandomWeightState() const;
    int GetTalkRandomState() const;
    void SetAnimState(std::string_view clipName, int value);

    static void Describe(Type<XiaoWeiAnimation>& type);

private:
    void OnStart() override;

    Ref<Animator> anim;
};

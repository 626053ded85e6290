#pragma once

#include "engine/Vocabulary.h"

namespace Tessel {
class ResLoad;
}
class BubbleCtrl;
class XiaoWeiAnimation;

/// Gives the greeting NPC its speech bubble, made once from "BubbleItem.prefab".
class GenerateBubbleText : public Component {
public:
    /// Shows the bubble, and has it repeat until `CancelGen`.
    void Generate();
    /// Greets and starts a cycle, unless one is running.
    void ExecuteLoop();
    /// Takes a `CustomInteractionType`.
    void SetTypeInteraction(int type);
    /// The cycle that is running is the last.
    void CancelGen();

    static void Describe(Type<GenerateBubbleText>& type);

private:
    void OnStart() override;
    void OnDestroy() override;

    void CreateBubble(const Ref<Object>& asset);

    Ref<BubbleCtrl> bubbleCtrl;
    Ref<XiaoWeiAnimation> weiAnimation;
    Ref<Tessel::ResLoad> resLoad;
};

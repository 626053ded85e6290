#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class AnimationClip;
class Image;
class Material;
class Text3D;
}  // namespace Vessa
class GenerateBubbleText;

/// A speech bubble. In each cycle it rises out of its NPC's head three times, with one line of text each time; after a
/// pause it begins again, until the user has left.
class BubbleCtrl : public Component {
public:
    /// At least three lines.
    std::vector<std::string> tipText;
    /// How far it rises; from `Init` on, the height that it rises to.
    float value = 0;
    // Seconds: of a rise, of the stay after it, and between two cycles.
    float duration = 0;
    float timeStay = 0;
    float timeWaitLoop = 0;
    /// For the scripts.
    std::vector<Ref<AnimationClip>> animationClips;

    void Init(const Ref<GenerateBubbleText>& npc);
    /// Shows the next line from the start of its rise.
    void InitFly();
    void DoFly();
    bool IsFlying() const { return id > 0; }
    /// A rise has ended.
    void OnComplete() { StartSequence(GoOn()); }
    void OnUserLeave(bool leave) { isUserLeave = leave; }
    /// From now on it stays over that player.
    void SetFollowPlayer(const Ref<Transform>& player) { followTrans = player; }

    // `isText` picks the bubble with its text; else the expression picture.
    void FadeIn(bool isText);
    void FadeOut(float during, bool isText);

    static void Describe(Type<BubbleCtrl>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Sequence GoOn();
    void Show(bool visible);

    /// The next line.
    int id = 0;
    bool isUserLeave = false;
    Vector3 initPos;
    Ref<GenerateBubbleText> owner;
    Ref<SceneObject> bgObj;
    Ref<Text3D> bubbleText;
    Ref<Transform> followTrans;
    // What fades.
    Ref<Material> material;
    Ref<Text3D> meshPro;
    Ref<Image> expressImage;
};

#pragma once

#include "ui/tweens/KinesaAnimation.h"

namespace Vessa {
class RectTransform;
}

namespace UITween {

/// Tween components that play together.
class KinesaGroup : public Shared {
public:
    explicit KinesaGroup(int groupId) : GroupID(groupId) {}

    int GroupID;
    /// While it plays.
    Ref<TweenSequence> sequence;
    std::vector<Ref<KinesaAnimation>> TweenAnimations;

    /// Rebuilds every member from its from-value, and starts them all at once.
    void Play(const Action& callback);
    /// Without the callback.
    void Kill();
    /// Delays and loops do not count.
    float GetTweenGroupMaxDuration() const;

    static void Describe(Type<KinesaGroup>& type);
};

/// Plays the tween components at and below its object in groups, by their `groupId`.
class KinesaPlaying : public Component {
public:
    /// By ascending id.
    std::vector<Ref<KinesaGroup>> TweenGroups;

    /// Gathers the groups anew, and stops their members from starting by themselves. Call it first.
    void FindTweenerSetting();
    /// An unknown id does nothing, and does not call back. The group stops when this component is destroyed.
    void TweenPlay(int groupId, const Action& callback);
    void TweenKill(int groupId);

    static void Describe(Type<KinesaPlaying>& type);

private:
    Ref<KinesaGroup> FindGroup(int groupId) const;
};

}  // namespace UITween

struct RectTransformExtend {
    /// Moves the anchored x position at a steady speed.
    static void RectDoMoveX(RectTransform& rect, float endX, float duration);

    static void Describe(Type<RectTransformExtend>& type);
};

/*
 * Plays animations together by group number. FindTweenerSetting gathers the animations below the
 * object into groups and takes away their own ways of starting, after which TweenPlay and
 * TweenKill act on one group. A group rebuilds its members' tweens on each play and puts them into
 * one sequence, whose completion runs the caller's callback. A separate helper slides a rect
 * sideways.
 */
#include "ui/tweens/KinesaPlaying.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/canvas/RectTransform.h"

namespace UITween {

void KinesaGroup::Play(const Action& callback) {
    Kill();
    // A member's events may play or kill this group again.
    const Ref<TweenSequence> made = sequence = Tweens::NewSequence();
    // Goes through a copy, because such an event may also change the member list; the sequence is
    // checked again at each step.
    for (const Ref<KinesaAnimation>& member : std::vector(TweenAnimations)) {
        if (!member || !made) continue;
        // The old tween would otherwise go on changing the target beside the new one.
        if (member->tween) member->tween->Kill();
        member->ResetTweenFrom();
        member->CreateTween();
        // Everything is inserted at time 0, so the members run side by side and not in turn.
        if (made && member && member->tween) made->Insert(0, *member->tween);
    }
    if (made) made->OnComplete(callback);
}

void KinesaGroup::Kill() {
    if (sequence) sequence->Kill();
}

// Looks at the durations alone: members of 1 and 2.5 seconds give 2.5, and delays and loops add
// nothing. An empty group gives 0.
float KinesaGroup::GetTweenGroupMaxDuration() const {
    float longest = 0;
    for (const Ref<KinesaAnimation>& member : TweenAnimations) {
        if (member) longest = std::max(longest, member->duration);
    }
    return longest;
}

void KinesaGroup::Describe(Type<KinesaGroup>& type) {
    type.Constructor<int>()
        .Field("GroupID", &KinesaGroup::GroupID)
        .Field("_Sequence", &KinesaGroup::sequence)
        .Field("TweenAnimations", &KinesaGroup::TweenAnimations)
        .Method("Play", &KinesaGroup::Play)
        .Method("Kill", &KinesaGroup::Kill)
        .Method("GetTweenGroupMaxDuration", &KinesaGroup::GetTweenGroupMaxDuration);
}

void KinesaPlaying::FindTweenerSetting() {
    TweenGroups.clear();
    for (const Ref<KinesaAnimation>& member : GetComponentsInChildren<KinesaAnimation>(true)) {
        Ref<KinesaGroup> group = FindGroup(member->groupId);
        if (!group) group = TweenGroups.emplace_back(New<KinesaGroup>(member->groupId));
        // From here on only the group starts this member; being enabled no longer does.
        member->autoPlay = false;
        member->onEnableBehaviour = OnEnableBehaviour::None;
        member->onDisableBehaviour = OnDisableBehaviour::Pause;
        group->TweenAnimations.push_back(member);
    }
    // Groups arise in the order their first members are met, so 3, 1, 2 becomes 1, 2, 3.
    std::ranges::sort(TweenGroups, {}, [](const Ref<KinesaGroup>& group) { return group->GroupID; });
}

void KinesaPlaying::TweenPlay(int groupId, const Action& callback) {
    const Ref<KinesaGroup> group = FindGroup(groupId);
    if (!group) return;
    group->Play(callback);
    // The sequence may be gone already if an event killed the group during Play.
    if (group->sequence) group->sequence->SetTarget(*this);
}

void KinesaPlaying::TweenKill(int groupId) {
    if (const Ref<KinesaGroup> group = FindGroup(groupId)) group->Kill();
}

Ref<KinesaGroup> KinesaPlaying::FindGroup(int groupId) const {
    const auto found =
        std::ranges::find_if(TweenGroups, [&](const auto& group) { return group && group->GroupID == groupId; });
    return found == TweenGroups.end() ? nullptr : *found;
}

void KinesaPlaying::Describe(Type<KinesaPlaying>& type) {
    type.Field("TweenGroups", &KinesaPlaying::TweenGroups)
        .Method("FindTweenerSetting", &KinesaPlaying::FindTweenerSetting)
        .Method("TweenPlay", &KinesaPlaying::TweenPlay)
        .Method("TweenKill", &KinesaPlaying::TweenKill);
}

}  // namespace UITween

void RectTransformExtend::RectDoMoveX(RectTransform& rect, float endX, float duration) {
    const auto x = [&rect] { return rect.AnchoredPosition().x; };
    // The height is read anew on each write, so a vertical move made meanwhile is kept.
    const auto setX = [&rect](float value) { rect.SetAnchoredPosition({value, rect.AnchoredPosition().y}); };
    Tweens::To(rect, x, setX, endX, duration).SetEase(Ease::Linear);
}

void RectTransformExtend::Describe(Type<RectTransformExtend>& type) {
    type.Function("RectDoMoveX", &RectDoMoveX);
}

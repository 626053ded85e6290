/*
 * Runs a timed show: three groups of animators are switched on after 0.1, 0.5 and 1 second, and
 * all are switched off after 12 seconds, when the scripts are told. The four timers start
 * together, so each delay counts from the start of the show.
 */
#include "world/activities/IronTreeFlower.h"

#include "core/callbacks/EntityTriggerManager.h"
#include "engine/animation/Animator.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kShowSeconds = 12;
constexpr int kShowState = 10, kShowOver = 2;

void SetPlaying(const IronTreeFlower::Group& group, bool playing) {
    for (const Ref<Animator>& animator : group) animator->SetInteger("playState", playing ? 1 : 0);
}

}  // namespace

void IronTreeFlower::PlayAllAnimator() {
    After(0.1f, [this] { SetPlaying(m_animators, true); });
    After(0.5f, [this] { SetPlaying(m_animators1, true); });
    After(1, [this] { SetPlaying(m_animators2, true); });
    After(kShowSeconds, [this] {
        CloseAllAnimation();
        GameLogic::EntityTriggerManager::Instance().m_LuaTriggerIronTreeFlower.CallOrFail(kShowState, kShowOver);
    });
}

// The timers are tweens of the transform, so that whatever kills its tweens also ends the show.
void IronTreeFlower::After(float seconds, std::function<void()> action) {
    // The target is a scale of one, so an object that has this scale already does not change while
    // its timer runs.
    Tweens::Scale(GetTransform(), Vector3::one, seconds).OnComplete({this, std::move(action)});
}

void IronTreeFlower::CloseAllAnimation() {
    // The timers go first; otherwise a group whose start is still pending would be switched on
    // again after the show was closed. The closing report is one of these timers, so it is not
    // sent either.
    Tweens::ForTarget(GetTransform(), &Tween::Kill);
    for (const Group* group : {&m_animators, &m_animators1, &m_animators2}) SetPlaying(*group, false);
}

void IronTreeFlower::Describe(Type<IronTreeFlower>& type) {
    type.Field("m_animators", &IronTreeFlower::m_animators, Stored | Script)
        .Field("m_animators1", &IronTreeFlower::m_animators1, Stored | Script)
        .Field("m_animators2", &IronTreeFlower::m_animators2, Stored | Script)
        .Method("PlayAllAnimator", &IronTreeFlower::PlayAllAnimator)
        .Method("CloseAllAnimation", &IronTreeFlower::CloseAllAnimation);
}

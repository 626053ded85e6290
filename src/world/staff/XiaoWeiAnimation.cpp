/*
 * Drives the greeting NPC by writing a number to the animator's integer parameter "state". Idle
 * and talk draw their number by chance, while greeting has a fixed one; all three go through
 * `SetAnimState`.
 */
#include "world/staff/XiaoWeiAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/reflect/Type.h"

namespace {

constexpr std::string_view kState = "state";
// The talking states must stay consecutive, as the draw takes any number from the first to the
// last. They have to match the animator's transitions.
constexpr int kStanding1 = 1, kStanding2 = 2, kGreeting = 3, kFirstTalking = 4, kLastTalking = 6;

}  // namespace

void CustomInteractionType::Describe(Type<CustomInteractionType>& type) {
    type.Field("KeepAway", &KeepAway).Field("Talk", &Talk).Field("Rest", &Rest);
}

void XiaoWeiAnimation::SetIdleAnim() {
    SetAnimState(kState, GetIdleRandomWeightState());
}

void XiaoWeiAnimation::SetGreetingAnim() {
    SetAnimState(kState, kGreeting);
}

void XiaoWeiAnimation::SetTalkAnim() {
    SetAnimState(kState, GetTalkRandomState());
}

// The upper end of `Range` is excluded. Weights of 70 and 30 give draws from 0 to 100: 0 to 70
// stand for the first pose and 71 to 100 for the second. With both weights at 0 the one possible
// draw is 0, the first pose.
int XiaoWeiAnimation::GetIdleRandomWeightState() const {
    const int draws = Math::ToInt(1.0 + weight_Stand01 + weight_Stand02);
    return Random::Range(0, draws) > weight_Stand01 ? kStanding2 : kStanding1;
}

int XiaoWeiAnimation::GetTalkRandomState() const {
    return Random::Range(kFirstTalking, kLastTalking + 1);
}

// `clipName` is the name of an animator parameter, not of a clip. `anim` is set in `OnStart`, so
// call this after the start.
void XiaoWeiAnimation::SetAnimState(std::string_view clipName, int value) {
    anim->SetInteger(clipName, value);
}

void XiaoWeiAnimation::OnStart() {
    anim = GetComponent<Animator>();
}

void XiaoWeiAnimation::Describe(Type<XiaoWeiAnimation>& type) {
    type.Field("weight_Stand01", &XiaoWeiAnimation::weight_Stand01, Stored)
        .Field("weight_Stand02", &XiaoWeiAnimation::weight_Stand02, Stored)
        .Method("SetIdleAnim", &XiaoWeiAnimation::SetIdleAnim, Message)
        .Method("SetGreetingAnim", &XiaoWeiAnimation::SetGreetingAnim, Message)
        .Method("SetTalkAnim", &XiaoWeiAnimation::SetTalkAnim, Message)
        .Method("GetIdleRandomWeightState", &XiaoWeiAnimation::GetIdleRandomWeightState, Message)
        .Method("GetTalkRandomState", &XiaoWeiAnimation::GetTalkRandomState, Message)
        .Method("SetAnimState", &XiaoWeiAnimation::SetAnimState, Message);
}

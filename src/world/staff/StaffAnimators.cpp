/*
 * Passes the staff's animation events on to the scripts, which choose what to play. On start a
 * staff member reports its `StaffId` through `EntityTriggerManager`; later requests go through the
 * callbacks that `ExpressionsManager` holds.
 */
#include "world/staff/StaffAnimators.h"

#include "core/callbacks/EntityTriggerManager.h"
#include "engine/reflect/Type.h"
#include "world/staff/ExpressionsManager.h"

void NpcStaffIdConst::Describe(Type<NpcStaffIdConst>& type) {
    type.Field("XiaoWei", &XiaoWei).Field("XiaoYi", &XiaoYi).Field("XiaoWei_KeJi", &XiaoWei_KeJi);
}

// The id has to be set before the start, for example in the template, since it is reported here
// and not again.
void StaffAnimator::OnStart() {
    GameLogic::EntityTriggerManager::Instance().m_LuaNpcStaffGetDataById.CallOrFail(StaffId);
}

void StaffAnimator::Describe(Type<StaffAnimator>& type) {
    type.Field("StaffId", &StaffAnimator::StaffId, Stored | Script);
}

// The flag tells the two requests apart: true for idle, false for talk.
void ServiceStaffAnimator::SetIdleAnim() {
    ExpressionsManager::Instance().m_LuaNpcStaffRandomAnim.CallOrFail(true);
}

void ServiceStaffAnimator::SetTalkAnim() {
    ExpressionsManager::Instance().m_LuaNpcStaffRandomAnim.CallOrFail(false);
}

void ServiceStaffAnimator::Describe(Type<ServiceStaffAnimator>& type) {
    type.Method("SetIdleAnim", &ServiceStaffAnimator::SetIdleAnim, Script | Message)
        .Method("SetTalkAnim", &ServiceStaffAnimator::SetTalkAnim, Script | Message);
}

// This callback takes no argument, as idling is the sole request of this kind of staff.
void ActivityStaffAnimator::SetIdleAnim() {
    ExpressionsManager::Instance().m_LuaNpcYuTuRandomAnim.CallOrFail();
}

void ActivityStaffAnimator::Describe(Type<ActivityStaffAnimator>& type) {
    type.Method("SetIdleAnim", &ActivityStaffAnimator::SetIdleAnim, Script | Message);
}

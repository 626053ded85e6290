/*
 * Ties a component to the two static activity events of AdvertisingBoardManager, so that an id
 * raised there reaches the derived class's StartActivity or EndActivity; a query goes the other
 * way, to a script function.
 */
#include "world/boards/ActivityFollower.h"

#include "core/callbacks/EntityTriggerManager.h"
#include "engine/reflect/Type.h"
#include "world/boards/AdvertisingBoardManager.h"

void ActivityFollower::FollowActivities() {
    // The events are static, so this needs no manager instance.
    started_ = AdvertisingBoardManager::OnStartActivity.Subscribe({this, [this](int id) { StartActivity(id); }});
    ended_ = AdvertisingBoardManager::OnEndActivity.Subscribe({this, [this](int id) { EndActivity(id); }});
}

void ActivityFollower::Describe(Type<ActivityFollower>& type) {
    type.Method("StartActivity", &ActivityFollower::StartActivity, Message)
        .Method("EndActivity", &ActivityFollower::EndActivity, Message);
}

bool IsActivityRunning(int id) {
    return GameLogic::EntityTriggerManager::Instance().m_LuaIsActivityRunning.CallOrFail(id);
}

/*
 * Publishes the trigger manager to the scripts as a singleton whose callback fields they can read,
 * replace or clear. Each entry ties the name a script uses to the C++ member that holds the
 * callback. For the members that are a `LuaGlobal`, compiled code and scripts share one cached
 * function: whatever a script stores here is what the next compiled call runs, and clearing it
 * makes that call look the global up again.
 */
#include "core/callbacks/EntityTriggerManager.h"

#include "engine/reflect/Type.h"

namespace GameLogic {

// The quoted names are a contract with the scripts, so renaming a member must leave its string as
// it is. A script that reads a `LuaGlobal` field gets only the cached function: the conversion
// uses `Cached()`, not `Fetch()`, so the field reads as empty until a first call or `IsDefined()`
// has found the global, even if the scripts already define it.
void EntityTriggerManager::Describe(Type<EntityTriggerManager>& type) {
    using Self = EntityTriggerManager;
    // `InitCSCallLua` can be empty because no field needs binding beforehand: each `LuaGlobal`
    // finds its function when it is first called. The entry keeps the name callable from scripts.
    DescribeSingleton(type)
        .Method("InitCSCallLua", [](Self&) {})
        .Field("luaEntityTrigger", &Self::luaEntityTrigger)
        .Field("luaEntityTimeLineTriiger", &Self::luaEntityTimeLineTriiger)
        .Field("luaEntityTimelineExit", &Self::luaEntityTimelineExit)
        .Field("luaEntityTriggerExit", &Self::luaEntityTriggerExit)
        .Field("m_luaTriggerRemoveBullet", &Self::m_luaTriggerRemoveBullet)
        .Field("m_luaTriggerChangeShowRoom", &Self::m_luaTriggerChangeShowRoom)
        .Field("m_luaTriggerTreasureDone", &Self::m_luaTriggerTreasureDone)
        .Field("m_luaTriggerSprintResult", &Self::m_luaTriggerSprintResult)
        .Field("m_luaTriggerBuffCollisionCheck", &Self::m_luaTriggerBuffCollisionCheck)
        .Field("m_LuaTriggerRefreshUserInfo", &Self::m_LuaTriggerRefreshUserInfo)
        .Field("m_LuaTriggerNpcStaffInteract", &Self::m_LuaTriggerNpcStaffInteract)
        .Field("m_luaTriggerNpcPigRobot", &Self::m_luaTriggerNpcPigRobot)
        .Field("m_LuaTriggerNpcYuTuInteract", &Self::m_LuaTriggerNpcYuTuInteract)
        .Field("m_LuaNpcStaffGetDataById", &Self::m_LuaNpcStaffGetDataById)
        .Field("m_LuaOnClickEntityShowUIIdentityView", &Self::m_LuaOnClickEntityShowUIIdentityView)
        .Field("m_LuaTriggerHit", &Self::m_LuaTriggerHit)
        .Field("m_LuaTriggerHitClickGetOn", &Self::m_LuaTriggerHitClickGetOn)
        .Field("m_LuaTriggerHitNpcBtnClickGetOn", &Self::m_LuaTriggerHitNpcBtnClickGetOn)
        .Field("m_LuaTriggerBumperCar", &Self::m_LuaTriggerBumperCar)
        .Field("m_LuaTriggerTrampoline", &Self::m_LuaTriggerTrampoline)
        .Field("m_LuaTriggerTrampolineJumpCallback", &Self::m_LuaTriggerTrampolineJumpCallback)
        .Field("m_LuaActivityShareSuccess", &Self::m_LuaActivityShareSuccess)
        .Field("m_LuaIsActivityRunning", &Self::m_LuaIsActivityRunning)
        .Field("m_LuaDoSceneTransfer", &Self::m_LuaDoSceneTransfer)
        .Field("m_LuaTriggerScenePhoto", &Self::m_LuaTriggerScenePhoto)
        .Field("m_LuaTriggerEightDiagrams", &Self::m_LuaTriggerEightDiagrams)
        .Field("m_LuaTriggerIronTreeFlower", &Self::m_LuaTriggerIronTreeFlower)
        .Field("m_LuaReachedDestination", &Self::m_LuaReachedDestination)
        .Field("m_LuaGetSelfPlayerTrans", &Self::m_LuaGetSelfPlayerTrans)
        .Field("m_LuaSetWorldCupSelectTeam", &Self::m_LuaSetWorldCupSelectTeam)
        .Field("m_LuaShowMessgeBox", &Self::m_LuaShowMessgeBox)
        .Field("m_LuaShowMegBoxCallBack", &Self::m_LuaShowMegBoxCallBack)
        .Field("m_LuaSendGetWorldCupInfo", &Self::m_LuaSendGetWorldCupInfo)
        .Field("m_LuaCommonTriggerImps", &Self::m_LuaCommonTriggerImps)
        .Field("m_LuaGetActivityTheDay", &Self::m_LuaGetActivityTheDay)
        .Field("m_LuaPendantPayResult", &Self::m_LuaPendantPayResult)
        .Field("m_LuaJumpToUrl", &Self::m_LuaJumpToUrl)
        .Field("m_LuaSetDeviceInformation", &Self::m_LuaSetDeviceInformation)
        .Field("m_LuaSetPendantAnimState", &Self::m_LuaSetPendantAnimState)
        .Field("m_LuaCheckTicket", &Self::m_LuaCheckTicket)
        .Field("m_LuaCheckDidTicket", &Self::m_LuaCheckDidTicket)
        .Field("m_LuaTriggerMoon", &Self::m_LuaTriggerMoon)
        .Field("m_LuaGetVoxaRtcApppId", &Self::m_LuaGetVoxaRtcApppId);
}

}  // namespace GameLogic

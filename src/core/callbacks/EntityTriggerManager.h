#pragma once

#include "core/callbacks/LuaGlobal.h"
#include "core/singleton/MonoSingleton.h"

namespace GameLogic {

/// The functions of the scripts that compiled code calls: `EntityTriggerManager::Instance().m_LuaTriggerHit(1)`.
/// Scripts depend on the spelling of both the fields and the globals.
class EntityTriggerManager : public MonoSingleton<EntityTriggerManager> {
public:
    using Text = std::string_view;
    using LuaEntityTrigger = Callback<void(Ref<Transform> triggerTrans, Ref<Transform> spriteTrans, int commType)>;
    using LuaEntityTimeLineTrigger = Callback<void(Ref<Transform> triggerTrans, Ref<Transform> spriteTrans,
                                                   int triigeID, int timeLineID, bool autoTrigger)>;

    // The host bridge and the online services.
    LuaGlobal<void(int roomid)> m_luaTriggerChangeShowRoom{"OnTriggerChangeShowRoom"};
    LuaGlobal<void(int id)> m_LuaActivityShareSuccess{"ActivityShareSuccess"};
    LuaGlobal<int()> m_LuaPendantPayResult{"PendantPayResult"};
    LuaGlobal<std::string()> m_LuaGetVoxaRtcApppId{"GetVoxaRtcApppId"};
    LuaGlobal<void(Text os, Text os_vers, Text dev_id, Text model, Text manufacturer, Text proj_id, Text proj_ver,
                   Text session_id, Text event_type, Text ip)>
        m_LuaSetDeviceInformation{"SetDeviceInformation"};

    // Message boxes. The numbers are ids in the string table.
    LuaGlobal<void(int title, int content, int okname, int cancelname)> m_LuaShowMessgeBox{"ShowMegBox"};
    LuaGlobal<void(int title, Text content, Action okCallBAck, Action cancelCallback, int okname, int cancelname)>
        m_LuaShowMegBoxCallBack{"ShowMegBoxCallBack"};

    // Activities, boards and the showroom.
    LuaGlobal<bool(int id)> m_LuaIsActivityRunning{"IsActivityRunning"};
    LuaGlobal<int(int id, int delayTime)> m_LuaGetActivityTheDay{"GetActivityTheDay"};
    LuaGlobal<void(int id)> m_LuaJumpToUrl{"JumpToUrl"};
    LuaGlobal<void(int type)> m_LuaSendGetWorldCupInfo{"SendGetWorldCupInfo"};
    LuaGlobal<void(int activityId, int teamId)> m_LuaSetWorldCupSelectTeam{"SetWorldCupSelectTeam"};
    LuaGlobal<void()> m_LuaTriggerRefreshUserInfo{"OnTriggerRefreshUserInfo"};

    // Taps on the world.
    LuaGlobal<void(int state)> m_LuaTriggerHitClickGetOn{"ClickBubbleBtn"};
    LuaGlobal<void(int state)> m_LuaTriggerHitNpcBtnClickGetOn{"ClickNpcStaffBtn"};
    LuaGlobal<Ref<SceneObject>()> m_LuaGetSelfPlayerTrans{"GetSelfPlayerTrans"};
    LuaGlobal<void(Text userUuid, int robotConfigID)> m_LuaOnClickEntityShowUIIdentityView{
        "OnClickEntityShowUIIdentityView"};

    // The avatar and the staff.
    LuaGlobal<void(int state)> m_LuaTriggerHit{"OnTriggerHit"};
    LuaGlobal<void(int num)> m_LuaSetPendantAnimState{"SetPendantAnimState"};
    LuaGlobal<void(int action)> m_LuaTriggerTrampolineJumpCallback{"OnTriggerTrampolineJumpCallback"};
    LuaGlobal<void(int npcStaffId)> m_LuaNpcStaffGetDataById{"OnNpcStaffGetDataById"};

    // Trigger zones.
    LuaGlobal<void(int state, int action)> m_LuaTriggerIronTreeFlower{"OnTriggerIronTreeFlower"};
    LuaGlobal<void(int state, int action)> m_LuaTriggerBumperCar{"OnTriggerBumperCar"};
    LuaGlobal<void(int state, int action)> m_LuaTriggerTrampoline{"OnTriggerTrampoline"};
    LuaGlobal<void(int state, int action)> m_LuaTriggerEightDiagrams{"OnTriggerEightDiagramsArray"};
    LuaGlobal<void(bool isEnter)> m_LuaTriggerNpcStaffInteract{"OnTriggerNpcStaffInteract"};
    LuaGlobal<void(bool isEnter)> m_LuaTriggerNpcYuTuInteract{"OnTriggerNpcActivityInteract"};
    LuaGlobal<void(bool isEnter, Ref<SceneObject> obj)> m_luaTriggerNpcPigRobot{"OnTriggerCatchPig"};
    LuaGlobal<void(bool isEnter)> m_LuaTriggerMoon{"OnTriggerMoon"};
    LuaGlobal<void(int triggerType, Vector3 pos)> m_LuaDoSceneTransfer{"DoSceneTransfer"};
    LuaGlobal<void(int state, int type, Ref<SceneObject> obj)> m_LuaTriggerScenePhoto{"OnTriggerScenePhoto"};
    LuaGlobal<void(int triggerType, int triggerParam, int triggerTarget)> m_LuaCommonTriggerImps{"OnCommonTrigger"};
    LuaGlobal<void(int roomId)> m_LuaCheckTicket{"OnTriggerCheckTicket"};
    LuaGlobal<void(int num)> m_LuaCheckDidTicket{"OnTriggerCheckDidTicket"};

    // Only the scripts fill and call these.
    LuaEntityTrigger luaEntityTrigger;
    LuaEntityTrigger luaEntityTriggerExit;
    LuaEntityTimeLineTrigger luaEntityTimeLineTriiger;
    LuaEntityTimeLineTrigger luaEntityTimelineExit;
    Callback<void(int instanceid)> m_luaTriggerRemoveBullet;
    Action m_luaTriggerTreasureDone;
    Action m_luaTriggerSprintResult;
    Callback<void(int objectid, int instanceid)> m_luaTriggerBuffCollisionCheck;
    Callback<void(int state)> m_LuaReachedDestination;

    static void Describe(Type<EntityTriggerManager>& type);
};

}  // namespace GameLogic

/*
 * Gathers in one singleton the callbacks by which compiled code reaches the scripts, with a named
 * signature for each. Most fields are a `LuaGlobal`, which carries the name of a script function,
 * looks it up at the first call and keeps it; the plain `Callback` fields have no name to search
 * for and stay empty until something is assigned. A call through a `LuaGlobal` whose function is
 * not defined passes silently and returns a default value, so callers that need an answer must use
 * `CallOrFail` or test `IsDefined` first. `Describe` opens the same fields to the scripts.
 */
#pragma once

#include "core/callbacks/LuaGlobal.h"
#include "core/singleton/MonoSingleton.h"

namespace GameLogic {

/// The functions of the scripts that compiled code calls: `EntityTriggerManager::Instance().m_LuaTriggerHit(1)`.
/// Scripts depend on the spelling of the fields, the globals and the callback types, odd ones included.
class EntityTriggerManager : public MonoSingleton<EntityTriggerManager> {
public:
    using Text = std::string_view;

    using LuaEntityTrigger = Callback<void(Ref<Transform> triggerTrans, Ref<Transform> spriteTrans, int commType)>;
    using LuaEntityTimeLineTrigger = Callback<void(Ref<Transform> triggerTrans, Ref<Transform> spriteTrans,
                                                   int triigeID, int timeLineID, bool autoTrigger)>;
    using LuaTriggerRemoveBullet = Callback<void(int instanceid)>;
    using LuaTriggerChangeShowRoom = Callback<void(int roomid)>;
    using LuaTriggerTreasureDone = Callback<void()>;
    using LuaTriggerSprintResult = Callback<void()>;
    using LuaTriggerBuffCollisionCheck = Callback<void(int objectid, int instanceid)>;
    using LuaTriggerRefreshUserInfo = Callback<void()>;
    using LuaTriggerNpcStaffInteract = Callback<void(bool isEnter)>;
    using LuaTriggerNpcPigRobot = Callback<void(bool isEnter, Ref<SceneObject> obj)>;
    using LuaTriggerNpcYuTuInteract = Callback<void(bool isEnter)>;
    using LuaNpcStaffGetDataById = Callback<void(int npcStaffId)>;
    using LuaOnClickEntityShowUIIdentityView = Callback<void(Text userUuid, int robotConfigID)>;
    using LuaTriggerHit = Callback<void(int state)>;
    using LuaTriggerHitClickGetOn = Callback<void(int state)>;
    using LuaTriggerHitNpcBtnClickGetOn = Callback<void(int state)>;
    using LuaTriggerBumperCar = Callback<void(int state, int action)>;
    using LuaTriggerTrampoline = Callback<void(int state, int action)>;
    using LuaTriggerTrampolineJumpCallback = Callback<void(int action)>;
    using LuaActivityShareSuccess = Callback<void(int id)>;
    using LuaIsActivityRunning = Callback<bool(int id)>;
    using LuaDoSceneTransfer = Callback<void(int triggerType, Vector3 pos)>;
    using LuaTriggerScenePhoto = Callback<void(int state, int type, Ref<SceneObject> obj)>;
    using LuaTriggerEightDiagramsArray = Callback<void(int state, int action)>;
    using LuaTriggerIronTreeFlower = Callback<void(int state, int action)>;
    using LuaReachedDestination = Callback<void(int state)>;
    using LuaGetSelfPlayerTrans = Callback<Ref<SceneObject>()>;
    using LuaSetWorldCupSelectTeam = Callback<void(int activityId, int teamId)>;
    using LuaShowMessgeBox = Callback<void(int title, int content, int okname, int cancelname)>;
    using LuaShowMegBoxCallBack =
        Callback<void(int title, Text content, Action okCallBAck, Action cancelCallback, int okname, int cancelname)>;
    using LuaSendGetWorldCupInfo = Callback<void(int type)>;
    using LuaCommonTriggerImps = Callback<void(int triggerType, int triggerParam, int triggerTarget)>;
    using LuaGetActivityTheDay = Callback<int(int id, int delayTime)>;
    using LuaPendantPayResult = Callback<int()>;
    using LuaJumpToUrl = Callback<void(int id)>;
    using LuaSetDeviceInformation =
        Callback<void(Text os, Text os_vers, Text dev_id, Text model, Text manufacturer, Text proj_id, Text proj_ver,
                      Text session_id, Text event_type, Text ip)>;
    using LuaSetPendantAnimState = Callback<void(int num)>;
    using LuaCheckTicket = Callback<void(int roomId)>;
    using LuaCheckDidTicket = Callback<void(int num)>;
    using LuaTriggerMoon = Callback<void(bool isEnter)>;
    using LuaGetVoxaRtcApppId = Callback<std::string()>;
    // No field holds these; the scripts' own code names them.
    using LuaTriggerHitBedJumpClickGetOn = Callback<void()>;
    using LuaTriggerHitPeathClickGetOn = Callback<void()>;
    using LuaTriggerPeath = Callback<void(int action)>;

    // Only the scripts fill and call the fields without a global.
    LuaEntityTrigger luaEntityTrigger;
    // The trigger's id comes before the timeline's. Both are plain integers, so swapping them
    // still compiles.
    LuaEntityTimeLineTrigger luaEntityTimeLineTriiger;
    // Shares its callback type with the field above, so a handler written for one is accepted by
    // the other; only the field tells them apart.
    LuaEntityTimeLineTrigger luaEntityTimelineExit;
    // Has the same signature as `luaEntityTrigger`, including the `commType` argument.
    LuaEntityTrigger luaEntityTriggerExit;
    LuaTriggerRemoveBullet m_luaTriggerRemoveBullet;
    // The quoted text is the global that is searched for, and nothing ties it to the field's own
    // name. If the script function is renamed and this string is not, calls quietly do nothing.
    LuaGlobal<LuaTriggerChangeShowRoom> m_luaTriggerChangeShowRoom{"OnTriggerChangeShowRoom"};
    LuaTriggerTreasureDone m_luaTriggerTreasureDone;
    LuaTriggerSprintResult m_luaTriggerSprintResult;
    // The object's id goes first and the instance's second; the compiler cannot catch a swap of
    // the two integers.
    LuaTriggerBuffCollisionCheck m_luaTriggerBuffCollisionCheck;
    LuaGlobal<LuaTriggerRefreshUserInfo> m_LuaTriggerRefreshUserInfo{"OnTriggerRefreshUserInfo"};
    LuaGlobal<LuaTriggerNpcStaffInteract> m_LuaTriggerNpcStaffInteract{"OnTriggerNpcStaffInteract"};
    // The global is named after catching the pig, not after the field, so a search of the scripts
    // for the field's name does not lead to the function.
    LuaGlobal<LuaTriggerNpcPigRobot> m_luaTriggerNpcPigRobot{"OnTriggerCatchPig"};
    // Bound to the general activity function rather than to one named like the field.
    LuaGlobal<LuaTriggerNpcYuTuInteract> m_LuaTriggerNpcYuTuInteract{"OnTriggerNpcActivityInteract"};
    LuaGlobal<LuaNpcStaffGetDataById> m_LuaNpcStaffGetDataById{"OnNpcStaffGetDataById"};
    LuaGlobal<LuaOnClickEntityShowUIIdentityView> m_LuaOnClickEntityShowUIIdentityView{
        "OnClickEntityShowUIIdentityView"};
    LuaGlobal<LuaTriggerHit> m_LuaTriggerHit{"OnTriggerHit"};
    // Has the same signature as the two fields around it but runs a different function, the bubble
    // button's. Choosing the wrong one of the three compiles and calls the wrong script.
    LuaGlobal<LuaTriggerHitClickGetOn> m_LuaTriggerHitClickGetOn{"ClickBubbleBtn"};
    // Runs the staff button's click function, whose name also differs from the field's.
    LuaGlobal<LuaTriggerHitNpcBtnClickGetOn> m_LuaTriggerHitNpcBtnClickGetOn{"ClickNpcStaffBtn"};
    LuaGlobal<LuaTriggerBumperCar> m_LuaTriggerBumperCar{"OnTriggerBumperCar"};
    LuaGlobal<LuaTriggerTrampoline> m_LuaTriggerTrampoline{"OnTriggerTrampoline"};
    LuaGlobal<LuaTriggerTrampolineJumpCallback> m_LuaTriggerTrampolineJumpCallback{"OnTriggerTrampolineJumpCallback"};
    LuaGlobal<LuaActivityShareSuccess> m_LuaActivityShareSuccess{"ActivityShareSuccess"};
    // Returns false both when the activity is not running and when the scripts do not define the
    // function. Use `IsDefined` to tell the two apart.
    LuaGlobal<LuaIsActivityRunning> m_LuaIsActivityRunning{"IsActivityRunning"};
    LuaGlobal<LuaDoSceneTransfer> m_LuaDoSceneTransfer{"DoSceneTransfer"};
    LuaGlobal<LuaTriggerScenePhoto> m_LuaTriggerScenePhoto{"OnTriggerScenePhoto"};
    // The callback type and the global end in "Array", the field does not; the arguments are still
    // two single integers.
    LuaGlobal<LuaTriggerEightDiagramsArray> m_LuaTriggerEightDiagrams{"OnTriggerEightDiagramsArray"};
    LuaGlobal<LuaTriggerIronTreeFlower> m_LuaTriggerIronTreeFlower{"OnTriggerIronTreeFlower"};
    // Unlike its neighbours this is a plain callback, so calling it while it is empty starts no
    // search for a global.
    LuaReachedDestination m_LuaReachedDestination;
    // The result is an empty reference when the scripts do not define the function, so test it
    // before use.
    LuaGlobal<LuaGetSelfPlayerTrans> m_LuaGetSelfPlayerTrans{"GetSelfPlayerTrans"};
    LuaGlobal<LuaSetWorldCupSelectTeam> m_LuaSetWorldCupSelectTeam{"SetWorldCupSelectTeam"};
    // The numbers of the message boxes are ids in the string table.
    LuaGlobal<LuaShowMessgeBox> m_LuaShowMessgeBox{"ShowMegBox"};
    // Here `content` is the text itself, while the title and the two button names remain numbers.
    // In `m_LuaShowMessgeBox` the content is a number too, so the arguments of one cannot be
    // passed on to the other unchanged.
    LuaGlobal<LuaShowMegBoxCallBack> m_LuaShowMegBoxCallBack{"ShowMegBoxCallBack"};
    LuaGlobal<LuaSendGetWorldCupInfo> m_LuaSendGetWorldCupInfo{"SendGetWorldCupInfo"};
    // Three integers in the order type, parameter, target; one script function receives them all
    // and has to branch on the type.
    LuaGlobal<LuaCommonTriggerImps> m_LuaCommonTriggerImps{"OnCommonTrigger"};
    // Gives 0 when the global is not defined, which a caller cannot tell from a real answer of 0.
    LuaGlobal<LuaGetActivityTheDay> m_LuaGetActivityTheDay{"GetActivityTheDay"};
    // The result is an integer, not a flag, and is likewise 0 when the function is not defined.
    LuaGlobal<LuaPendantPayResult> m_LuaPendantPayResult{"PendantPayResult"};
    LuaGlobal<LuaJumpToUrl> m_LuaJumpToUrl{"JumpToUrl"};
    // Takes ten texts by position, so two swapped arguments go unnoticed by the compiler. They are
    // views: the strings behind them must live until the call returns.
    LuaGlobal<LuaSetDeviceInformation> m_LuaSetDeviceInformation{"SetDeviceInformation"};
    LuaGlobal<LuaSetPendantAnimState> m_LuaSetPendantAnimState{"SetPendantAnimState"};
    LuaGlobal<LuaCheckTicket> m_LuaCheckTicket{"OnTriggerCheckTicket"};
    LuaGlobal<LuaCheckDidTicket> m_LuaCheckDidTicket{"OnTriggerCheckDidTicket"};
    LuaGlobal<LuaTriggerMoon> m_LuaTriggerMoon{"OnTriggerMoon"};
    // Gives an empty string when the scripts do not define the function. The triple "p" is the
    // same in the field, the type and the global.
    LuaGlobal<LuaGetVoxaRtcApppId> m_LuaGetVoxaRtcApppId{"GetVoxaRtcApppId"};

    // A field added above also needs an entry there, or the scripts can neither read nor replace
    // it.
    static void Describe(Type<EntityTriggerManager>& type);
};

}  // namespace GameLogic

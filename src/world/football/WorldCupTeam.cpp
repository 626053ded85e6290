/*
 * Draws the match board from `WorldCupManager` and has the scripts asked for the votes at
 * intervals. A request returns nothing here: new data shows up when the manager raises
 * `OnRefreshInfo`, which redraws the board. The start of a world-cup activity shows the display
 * and begins a new round of requests, and its end hides the display.
 */
#include "world/football/WorldCupTeam.h"

#include "core/callbacks/EntityTriggerManager.h"
#include "engine/reflect/Type.h"
#include "engine/text/Text3D.h"
#include "localization/LocalizationManager.h"
#include "world/football/WorldCupManager.h"

namespace {

constexpr float kRequestInterval = 5;

// Both limits belong to the range: 100008 passes, 100009 does not.
bool IsWorldCup(int activity) {
    return activity >= WorldCupManager::kFirstActivity && activity <= WorldCupManager::kLastActivity;
}

}  // namespace

void WorldCupTeam::OnStart() {
    WorldCupManager& cup = WorldCupManager::Instacne();
    FollowActivities();
    // Subscribed before the requests begin, so that no answer to them is missed.
    refresh_ = cup.OnRefreshInfo.Subscribe({this, [this] { OnRefreshInfo(); }});
    BeginRequests();
    cup.m_isOpen = cup.ActivityIsOpen();
    worldActivityObj->SetActive(cup.m_isOpen);
    // Draws at once what the manager already holds, without waiting for the first request.
    if (cup.m_isOpen) RefreshInfo();
}

void WorldCupTeam::BeginRequests() {
    // `OnStart` comes through here too, so a `sendCount` stored in the scene gives way to
    // `kRepeats`.
    sendCount = kRepeats;
    StartSequence(DelaySendMsg());
}

Sequence WorldCupTeam::DelaySendMsg() {
    while (true) {
        co_await Seconds(kRequestInterval);
        GameLogic::EntityTriggerManager::Instance().m_LuaSendGetWorldCupInfo.CallOrFail(0);
        // Checked after the sending, so a count of 5 means one request and five repeats: the first
        // goes out after 5 seconds, the sixth and last after about 30.
        if (sendCount <= 0) co_return;
        --sendCount;
    }
}

void WorldCupTeam::RefreshInfo() {
    if (!worldActivityObj) return;
    const WorldCupManager& cup = WorldCupManager::Instacne();
    // A reported activity shows the display even if `OnStart` found none open. An id of 0 does not
    // hide it.
    if (cup.m_ActivityId != 0) worldActivityObj->SetActive(true);

    const auto show = [&](int team, int votes, SceneObject& flag, Text3D& name, Text3D& count) {
        ShowFlag(flag, At(cup.flagArr, team), team);
        name.SetText(Common::Language::LocalizationManager::Instance().GetString(At(cup.TeamName, team)));
        // The board shows the reported votes plus the team's base: 100 votes for team 3 appear as
        // 437625.
        count.SetText(ToText(votes + At(cup.TeamBaseNum, team)));
    };
    show(cup.m_TeamAId, cup.m_TeamAAvoteCnt, *TeamAFlag, *TeamNameAText, *TeamAAvoteCntText);
    show(cup.m_TeamBId, cup.m_TeamBAvoteCnt, *TeamBFlag, *TeamNameBText, *TeamBAvoteCntText);

    const int vote = cup.m_RoleVoteChampion;
    // Before any vote and any report, the vote and both team ids are 0; the test for 0 keeps both
    // markers off then.
    TeamASelect->SetActive(vote != 0 && vote == cup.m_TeamAId);
    // If both sides hold the same team, only side A's marker is shown.
    TeamBSelect->SetActive(vote != 0 && vote != cup.m_TeamAId && vote == cup.m_TeamBId);
}

void WorldCupTeam::ShowFlag(SceneObject& obj, const std::string& url, int teamId) {
    // Each flag object has its own slot, made at the first use and kept for later refreshes. The
    // picture's name follows the team, as "WorldCupflag3" for team 3.
    flags_[obj].ShowPicture(obj, url, Format("WorldCupflag{0}", teamId), MediaSlot::Fit::KeepScale);
}

void WorldCupTeam::StartActivity(int id) {
    if (!IsWorldCup(id)) return;
    worldActivityObj->SetActive(true);
    BeginRequests();
}

void WorldCupTeam::EndActivity(int id) {
    if (IsWorldCup(id)) worldActivityObj->SetActive(false);
}

void WorldCupTeam::Describe(Type<WorldCupTeam>& type) {
    type.Field("TeamAFlag", &WorldCupTeam::TeamAFlag, Stored)
        .Field("TeamBFlag", &WorldCupTeam::TeamBFlag, Stored)
        .Field("TeamNameAText", &WorldCupTeam::TeamNameAText, Stored)
        .Field("TeamNameBText", &WorldCupTeam::TeamNameBText, Stored)
        .Field("TeamAAvoteCntText", &WorldCupTeam::TeamAAvoteCntText, Stored)
        .Field("TeamBAvoteCntText", &WorldCupTeam::TeamBAvoteCntText, Stored)
        .Field("TeamASelect", &WorldCupTeam::TeamASelect, Stored)
        .Field("TeamBSelect", &WorldCupTeam::TeamBSelect, Stored)
        .Field("worldActivityObj", &WorldCupTeam::worldActivityObj, Stored)
        .Field("sendCount", &WorldCupTeam::sendCount, Stored)
        .Method("RefreshInfo", &WorldCupTeam::RefreshInfo, Message);
}

/*
 * Holds the current match in one shared object, beside a fixed table of teams. The constructor
 * spreads the table over three lists that share the team id as their index. `SetWorldCupInfo`
 * replaces the match data as a whole and then raises `OnRefreshInfo`, so that subscribers can read
 * the new state from here. Whether the user may play is worked out anew at each question, from the
 * running activities and the stored vote.
 */
#include "world/football/WorldCupManager.h"

#include "engine/base/Immortal.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Type.h"
#include "world/boards/ActivityFollower.h"

namespace {

struct Team {
    std::string_view flag;
    int name;
    int baseVotes;
};

// A row's place is its team id: id 3 gives Croatia's flag, name 700103 and 437525 base votes. A
// row put in between would shift the ids after it. Row 0 keeps index 0 valid while no team is set;
// it has no flag and shares its name id with row 1.
constexpr Team kTeams[] = {
    {"", 700101, 0},
    {"/webresource/Textures/Flag/Argentina.png", 700101, 684252},
    {"/webresource/Textures/Flag/Netherlands.png", 700102, 0},
    {"/webresource/Textures/Flag/Croatia.png", 700103, 437525},
    {"/webresource/Textures/Flag/Brazil.png", 700104, 0},
    {"/webresource/Textures/Flag/England.png", 700105, 0},
    {"/webresource/Textures/Flag/France.png", 700106, 367845},
    {"/webresource/Textures/Flag/Morocco.png", 700107, 585555},
    {"/webresource/Textures/Flag/Portugal.png", 700108, 0},
};

}  // namespace

WorldCupManager& WorldCupManager::Instacne() {
    return Immortal<WorldCupManager>();
}

WorldCupManager::WorldCupManager() {
    for (const Team& team : kTeams) {
        // Only a real path gets the storage prefix; a row without a flag keeps an empty string,
        // not the bare prefix.
        flagArr.push_back(team.flag.empty() ? "" : Application::Setting("objectStorage").append(team.flag));
        TeamName.push_back(team.name);
        TeamBaseNum.push_back(team.baseVotes);
    }
}

// The event comes last, so a subscriber sees all six values of the same report. `selectTeamId` and
// `m_isOpen` are not part of a report and stay as they are.
void WorldCupManager::SetWorldCupInfo(int activityId, int roleVoteChampion, int teamAId, int teamBId, int teamAAvoteCnt,
                                      int teamBAvoteCnt) {
    m_ActivityId = activityId;
    m_RoleVoteChampion = roleVoteChampion;
    m_TeamAId = teamAId;
    m_TeamBId = teamBId;
    m_TeamAAvoteCnt = teamAAvoteCnt;
    m_TeamBAvoteCnt = teamBAvoteCnt;
    OnRefreshInfo.Raise();
}

bool WorldCupManager::ActivityIsOpen() const {
    bool isOpen = false;
    // `|=` does not stop at the first open activity: all four ids, 100005 to 100008, are asked
    // about in each call.
    for (int id = kFirstActivity; id <= kLastActivity; ++id) isOpen |= IsActivityRunning(id);
    return isOpen;
}

std::optional<int> WorldCupManager::TeamOnSide(int side) const {
    if (side != 1 && side != 2) return std::nullopt;
    // Before the first report this is 0, a value and not an empty result, so a caller's `value_or`
    // does not replace it.
    return side == 1 ? m_TeamAId : m_TeamBId;
}

void WorldCupManager::Describe(Type<WorldCupManager>& type) {
    using Self = WorldCupManager;
    type.Property("Instacne", &Instacne)
        .Field("flagArr", &Self::flagArr)
        .Field("TeamName", &Self::TeamName)
        .Field("TeamBaseNum", &Self::TeamBaseNum)
        .Field("shootBall", &Self::shootBall)
        .Field("selectTeamId", &Self::selectTeamId)
        .Field("OnRefreshInfo", &Self::OnRefreshInfo)
        .Method("SetWorldCupInfo", &Self::SetWorldCupInfo)
        .Method("ActivityIsOpen", &Self::ActivityIsOpen);

    // Scripts know each of these by two names.
    type.Field("m_ActivityId", &Self::m_ActivityId).Field("ActivityId", &Self::m_ActivityId);
    // Both names are bound to one member, so what is set under `TeamAId` is read back under
    // `m_TeamAId`.
    type.Field("m_TeamAId", &Self::m_TeamAId).Field("TeamAId", &Self::m_TeamAId);
    type.Field("m_TeamBId", &Self::m_TeamBId).Field("TeamBId", &Self::m_TeamBId);
    type.Field("m_TeamAAvoteCnt", &Self::m_TeamAAvoteCnt).Field("TeamAAvoteCnt", &Self::m_TeamAAvoteCnt);
    type.Field("m_TeamBAvoteCnt", &Self::m_TeamBAvoteCnt).Field("TeamBAvoteCnt", &Self::m_TeamBAvoteCnt);
    type.Field("m_RoleVoteChampion", &Self::m_RoleVoteChampion).Field("RoleVoteChampion", &Self::m_RoleVoteChampion);
    type.Field("m_isOpen", &Self::m_isOpen).Field("IsOpen", &Self::m_isOpen);
}

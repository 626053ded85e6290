#pragma once

#include "engine/Vocabulary.h"

/// The world-cup match and its votes, as the scripts report them. They depend on the spelling of the members.
class WorldCupManager : public Shared {
public:
    /// The activities of the world cup have these ids and those between.
    static constexpr int kFirstActivity = 100005, kLastActivity = 100008;

    static WorldCupManager& Instacne();
    WorldCupManager();

    // By team id.
    std::vector<std::string> flagArr;
    /// String-table ids.
    std::vector<int> TeamName;
    /// Added to the reported votes when they are shown.
    std::vector<int> TeamBaseNum;

    int m_ActivityId = 0;
    int m_TeamAId = 0;
    int m_TeamBId = 0;
    /// Kept for the scripts.
    int shootBall = 0;
    int m_TeamAAvoteCnt = 0;
    int m_TeamBAvoteCnt = 0;
    /// The team that the user has voted for; 0 before the vote.
    int m_RoleVoteChampion = 0;
    /// Whether the activity was open when the match board last started.
    bool m_isOpen = false;
    /// The team of the goal target that was tapped last.
    int selectTeamId = 0;
    Event<> OnRefreshInfo;

    void SetWorldCupInfo(int activityId, int roleVoteChampion, int teamAId, int teamBId, int teamAAvoteCnt,
                         int teamBAvoteCnt);
    /// Asks the scripts about each of the activities.
    bool ActivityIsOpen() const;
    /// A game is a vote, and there is only one.
    bool MayPlay() const { return ActivityIsOpen() && m_RoleVoteChampion == 0; }
    /// The team on side 1 (A) or side 2 (B) of the match; nothing for any other number.
    std::optional<int> TeamOnSide(int side) const;

    static void Describe(Type<WorldCupManager>& type);
};

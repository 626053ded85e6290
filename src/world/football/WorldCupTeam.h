#pragma once

#include <unordered_map>

#include "streaming/downloads/MediaSlot.h"
#include "world/boards/ActivityFollower.h"

namespace Vessa {
class Text3D;
}

/// The match board: both teams' flags, names and votes, and the user's own vote.
class WorldCupTeam : public ActivityFollower {
public:
    Ref<SceneObject> TeamAFlag, TeamBFlag;
    Ref<Text3D> TeamNameAText, TeamNameBText;
    Ref<Text3D> TeamAAvoteCntText, TeamBAvoteCntText;
    /// The markers of the user's vote.
    Ref<SceneObject> TeamASelect, TeamBSelect;
    /// The whole display.
    Ref<SceneObject> worldActivityObj;
    /// How often the request for the votes is still to be repeated.
    int sendCount = kRepeats;

    void RefreshInfo();
    void ShowFlag(SceneObject& obj, const std::string& url, int teamId);
    void StartActivity(int id) override;
    void EndActivity(int id) override;
    void OnRefreshInfo() { RefreshInfo(); }
    /// Asks the scripts for the votes every few seconds, while `sendCount` lasts.
    Sequence DelaySendMsg();

    static void Describe(Type<WorldCupTeam>& type);

private:
    static constexpr int kRepeats = 5;

    void OnStart() override;
    void BeginRequests();

    Subscription refresh_;
    std::unordered_map<Ref<SceneObject>, MediaSlot> flags_;
};

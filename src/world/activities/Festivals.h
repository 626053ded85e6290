#pragma once

#include "world/boards/ActivityFollower.h"

// Decorations that follow the scripts' activities. Scenes depend on the spelling of the fields. The fireworks' sound is
// on the sound controller's one loop list, so any of them ends it for all.

/// On the object "ActivityCtr": shows the venue's decorations by activity and by board record, and its fireworks.
class BoomLight : public ActivityFollower {
public:
    /// Shown while the activity `zhongqiuId` does not run.
    Ref<SceneObject> defintObj;
    Ref<SceneObject> bskObj;
    Ref<SceneObject> fireworksObj;
    Ref<SceneObject> zhongqiuObj;
    Ref<SceneObject> oldUserObj;
    /// Shown when there is a record for the board `yshlID`.
    Ref<SceneObject> yshlTextrue;
    int yshlID = 100303;
    /// The same for each pair of an id and an object.
    std::vector<int> guochaoTexIdArr = {100341, 100344, 100345, 100346, 100347, 100348};
    std::vector<Ref<SceneObject>> guocaoTextrueArr;
    int bskId = 100032;
    int zhongqiuId = 100035;
    int oldUserId = 100037;

    void CheckActicvatyIsRuning();
    void StartActivity(int /*id*/) override { CheckActicvatyIsRuning(); }
    void EndActivity(int /*id*/) override { CheckActicvatyIsRuning(); }
    /// They end two minutes after the last call.
    void ShowFireworks();
    // Scenes call these; there is no light to switch.
    void ShowLight() {}
    void HideLight() {}

    static void Describe(Type<BoomLight>& type);

private:
    void OnStart() override;
    Sequence HideFireworks();

    Ref<SequenceRun> pendingHide_;
};

/// Shows an effect while one activity runs.
class ActivityEffect : public ActivityFollower {
public:
    int activityEffectId = 100042;
    Ref<SceneObject> effectObj;

    /// Without the sound.
    void CheckActicvatyIsRuning();
    void StartActivity(int id) override;
    void EndActivity(int id) override;
    void ShowOrHideEffect(bool isShow);

    static void Describe(Type<ActivityEffect>& type);

private:
    void OnStart() override;
};

/// New Year: offers a poster to share soon after its activity starts, and sounds the fireworks during another.
class YuanDanActivity : public ActivityFollower {
public:
    YuanDanActivity();

    int acticityId = 100012;
    /// The posters' folder.
    std::string textureUrl;

    void StartActivity(int id) override;
    void EndActivity(int id) override;
    void CheckActicvatyIsRuning();
    Sequence DoSharePoster();

    static void Describe(Type<YuanDanActivity>& type);

private:
    void OnStart() override { FollowActivities(); }
};

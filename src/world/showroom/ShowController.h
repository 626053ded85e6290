#pragma once

#include "bridge/session/TreasureData.h"

class ShowPostion;

/// The showroom: it puts the collectibles that the host names on the venue's stands, and the owner on the board.
/// Scripts depend on the spelling of the members.
class ShowController : public Shared {
public:
    using Treasures = std::vector<Ref<TreasureData>>;

    static constexpr int kSlotCount = 50;

    static ShowController& Instance();

    /// In the order of their numbers. They go with their scene.
    std::vector<Ref<ShowPostion>> showPostions;
    /// One record for each stand.
    Treasures treasureDataList;

    /// Finds the board "TreasureUserInfo" and the stands "showPosition1", "showPosition2" and so on. The scripts call
    /// it after loading a venue.
    void init();
    /// Fills the slots by each record's position, and draws nothing yet.
    void RefreshTreasureList(Treasures list);
    void UpdateTreasure();

    const Ref<TreasureInfoData>& GetTreasureInfoData() const { return treasureInfoData; }
    /// Shows the record, then tells the scripts.
    void SetTreasureInfo(Ref<TreasureInfoData> data);
    /// The same, from the scripts' table "GlobalTreasureInfo".
    void SetTreasureInfoData();
    void RefreshTreasureInfo();

    void DownHeadSprite(const Ref<SceneObject>& obj, std::string url);
    /// A list for trying out stands.
    Treasures CreatUrlList() const;

    static void Describe(Type<ShowController>& type);

private:
    Ref<SceneObject> _treasureInfoObj;
    Ref<TreasureInfoData> treasureInfoData;
};

/*
 * Carries two kinds of records from the scripts to the venue. Collectibles go through
 * `RefreshTreasureList`, which sorts them into slots, and then `UpdateTreasure`, which has each
 * stand draw its slot. The owner's record goes through `SetTreasureInfo` to the board and then to
 * the scripts' trigger. The stands and the board belong to a scene while the controller is shared,
 * so `init` has to run again after a venue is loaded.
 */
#include "world/showroom/ShowController.h"

#include "core/callbacks/EntityTriggerManager.h"
#include "core/lua/LumoManager.h"
#include "engine/base/Immortal.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Type.h"
#include "streaming/downloads/AsyncDownSingleton.h"
#include "world/showroom/ShowPostion.h"
#include "world/showroom/TreasureInfoPanel.h"

namespace {

/// A script's table, seen as the owner info. A field that the table lacks reads as empty or 0.
class ITreasureInfoData {
public:
    explicit ITreasureInfoData(const Table& table) : table_(table) {}

    Ref<TreasureInfoData> ToRecord() const {
        auto record = New<TreasureInfoData>();
        TreasureInfoData& info = *record;
        Read("id", info.id);
        Read("userName", info.userName);
        Read("userInfo", info.userInfo);
        Read("treasureName", info.treasureName);
        Read("treasureNum", info.treasureNum);
        Read("treasureInfo", info.treasureInfo);
        Read("photoUrl", info.photoUrl);
        Read("star", info.star);
        Read("stared", info.stared);
        Read("ipAddr", info.ipAddr);
        int lacksProfile = 0;  // The other way round than in the record; scripts depend on it.
        Read("IsHaveVintUser", lacksProfile);
        // A script's 1 becomes false and its 0 becomes true. A table without the field leaves 0 in
        // place, which also gives true.
        info.IsHaveVintUser = lacksProfile == 0;
        Read("VintNickName", info.VintNickName);
        Read("VintAge", info.VintAge);
        Read("VintIntroduce", info.VintIntroduce);
        Read("VintAvatarId", info.VintAvatarId);
        Read("VintIdentityId", info.VintIdentityId);
        return record;
    }

private:
    // `T` follows from the record's field, so a field's type there decides how the script's value
    // is converted.
    template <class T>
    void Read(std::string_view name, T& field) const {
        Value value = table_.Get(name);
        // Leaves the field as the new record has it.
        if (value.IsNil()) return;
        // Ids and venue numbers are texts here, and often numbers in the scripts.
        if (!std::is_same_v<T, int> && value.GetKind() == Value::Kind::Integer) value = value.ToString();
        field = FromValue<T>(value);
    }

    // Only a reference, so the wrapper must not outlive the table. `SetTreasureInfoData` uses it
    // up within one expression, while its own handle holds the table.
    const Table& table_;
};

}  // namespace

ShowController& ShowController::Instance() {
    return Immortal<ShowController>();
}

void ShowController::init() {
    Log::Info("ShowController init");
    if (const Ref<SceneObject> board = SceneObject::Find("TreasureUserInfo")) {
        board->GetOrAddComponent<TreasureInfoPanel>();
        _treasureInfoObj = board;
    }
    // Emptied first, so that a second call does not add the stands twice or keep those of the last
    // venue.
    showPostions.clear();
    // The search ends at the first number that is missing: with stands 1, 2 and 4 in the scene,
    // only 1 and 2 are found. So stand n sits at place n - 1 of the list, which `UpdateTreasure`
    // relies on.
    for (int number = 1; const Ref<SceneObject> object = SceneObject::Find(Format("showPosition{0}", number));
         ++number) {
        const Ref<ShowPostion> stand = object->GetOrAddComponent<ShowPostion>();
        stand->index = number;
        showPostions.push_back(stand);
    }
}

void ShowController::RefreshTreasureList(Treasures list) {
    treasureDataList.clear();
    // Blank records fill the slots first, so a stand whose collectible is gone from the new list
    // is still told to draw, and clears itself.
    for (int slot = 0; slot < kSlotCount; ++slot) treasureDataList.push_back(New<TreasureData>());
    for (Ref<TreasureData>& entry : list) {
        // Positions count from 1: position 1 goes to slot 0 and 50 to slot 49, while 0 or 51 is
        // dropped. If two records name the same position, the later one stays.
        if (entry && entry->position >= 1 && entry->position <= kSlotCount)
            treasureDataList[entry->position - 1] = entry;
    }
    Log::Info(Format("RefreshTreasureList: {0} slots", treasureDataList.size()));
}

void ShowController::UpdateTreasure() {
    // Looks for stands only when none are known, so this does not replace the call to `init` after
    // a change of venue.
    if (showPostions.empty()) init();
    Log::Info(Format("UpdateTreasure: {0} slots, {1} stands", treasureDataList.size(), showPostions.size()));
    // The shorter list sets the end: 50 slots and 12 stands draw 12 collectibles.
    for (std::size_t k = 0; k < treasureDataList.size() && k < showPostions.size(); ++k) {
        if (const Ref<ShowPostion> stand = showPostions[k]) stand->ShowDraw(treasureDataList[k]);
    }
}

void ShowController::SetTreasureInfo(Ref<TreasureInfoData> data) {
    Log::Info("ShowController treasureInfoData");
    // Stored before the refresh, which reads the member, and the trigger comes last, so that the
    // scripts find the new record in place when they are told.
    treasureInfoData = std::move(data);
    RefreshTreasureInfo();
    GameLogic::EntityTriggerManager::Instance().m_LuaTriggerRefreshUserInfo.CallOrFail();
}

void ShowController::SetTreasureInfoData() {
    const auto table = LumoManager::Instance().GetLuaEnv()->Get<Ref<Table>>("GlobalTreasureInfo");
    // Thrown before anything is changed, so the previous record stays on the board.
    if (!table) throw Error("the scripts do not define the global table GlobalTreasureInfo");
    SetTreasureInfo(ITreasureInfoData(*table).ToRecord());
}

void ShowController::RefreshTreasureInfo() {
    // Without a board the record is only kept. `init` does not draw it, so a record set before the
    // board was found needs another call of this method.
    if (_treasureInfoObj) _treasureInfoObj->GetComponent<TreasureInfoPanel>()->ShowDraw(treasureInfoData);
}

void ShowController::DownHeadSprite(const Ref<SceneObject>& obj, std::string url) {
    AsyncDownSingleton::Instance().DownHeadSprite(obj, std::move(url));
}

ShowController::Treasures ShowController::CreatUrlList() const {
    constexpr int kSampleCount = 39;
    const auto sample = New<TreasureData>();
    sample->id = "111111";
    sample->position = 1;
    sample->name = "aaaaaa";
    sample->fileType = TreasureData::kPicture;
    sample->num = "1000000/1000000";
    sample->showImage = Application::Setting("objectStorage") + "/webresource/Textures/Sample.png";
    sample->coverGifVideo = Application::Setting("objectStorage") + "/webresource/Videos/Sample.mp4";
    // The list holds 39 handles to one record, not copies, so a change through one of them shows
    // in all. As they share position 1, `RefreshTreasureList` puts them all into the first slot.
    return Treasures(kSampleCount, sample);
}

void ShowController::Describe(Type<ShowController>& type) {
    using Self = ShowController;
    // `treasureInfoData` is a property, so an assignment in a script runs `SetTreasureInfo`, with
    // the redraw and the trigger. `testnSetTreasureList` can be called but does nothing.
    type.Property("Instance", &Instance)
        .Field("showPostions", &Self::showPostions)
        .Field("treasureDataList", &Self::treasureDataList)
        .Property("treasureInfoData", &Self::GetTreasureInfoData, &Self::SetTreasureInfo)
        .Method("init", &Self::init)
        .Method("RefreshTreasureList", &Self::RefreshTreasureList)
        .Method("UpdateTreasure", &Self::UpdateTreasure)
        .Method("GetTreasureInfoData", &Self::GetTreasureInfoData)
        .Method("RefreshTreasureInfo", &Self::RefreshTreasureInfo)
        .Method("SetTreasureInfoData", &Self::SetTreasureInfoData)
        .Method("DownHeadSprite", &Self::DownHeadSprite)
        .Method("CreatUrlList", &Self::CreatUrlList)
        .Method("testnSetTreasureList", [](Self&) {});
}

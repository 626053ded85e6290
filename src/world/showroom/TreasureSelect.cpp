/*
 * Routes a tap by the tag of the object that was hit. Frames go to TapFrame, which sends the host
 * a different request for a visitor than for someone who is not visiting. The owner's board opens
 * the user editor, and an object with an advertising component is looked up by tag in kBoardTaps.
 * The board handlers send an analytics event through Track and then call the host or a script
 * hook, with JSON text as the payload for the host.
 */
#include "world/showroom/TreasureSelect.h"

#include "bridge/analytics/SensorsAnalyticsManager.h"
#include "bridge/host/VessaToNative.h"
#include "bridge/session/PlayerManager.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "engine/base/Text.h"
#include "engine/data/Json.h"
#include "engine/gestures/Gestures.h"
#include "engine/reflect/Type.h"
#include "world/boards/AdvertisingBoardManager.h"
#include "world/boards/BoardDisplay.h"
#include "world/showroom/ShowPostion.h"

namespace {

using GameLogic::EntityTriggerManager;

constexpr std::string_view kBannerButton = "100007";
constexpr int kOldUserActivity = 100037, kMidAutumnActivity = 100035;
// Sent as the index when the tapped frame belongs to no stand.
constexpr int kNoStand = -1;

std::string JsonText(std::vector<Json::Entry> entries) {
    return Json::Object(std::move(entries)).Dump();
}

// Keeps an absent text apart from an empty one: the host gets a JSON null for the former and ""
// for the latter.
Json TextOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

// Someone who is not visiting gets a request for every tapped frame, even an empty one. A
// visitor's tap on a frame without a treasure sends nothing.
void TapFrame(const SceneObject& frame) {
    const Ref<ShowPostion> stand = ShowPostion::OfFrame(frame);
    const Ref<TreasureData> shown = stand ? stand->TreasureData : nullptr;
    if (!PlayerManager::Instance().IsVisiting()) {
        // A frame with no stand sends index -1 and two empty ids; a stand without a treasure sends
        // its own index and two empty ids.
        VessaToNative::Instance().ReplaceTreasureInfo(JsonText({{"index", stand ? stand->index : kNoStand},
                                                                {"id", shown ? shown->id : ""},
                                                                {"treasureId", shown ? shown->treasureId : ""}}));
    } else if (shown) {
        // The "id" changes its meaning with the sale state: the sale record's id for a treasure
        // that is for sale, the commodity's SKU id in the other states. The operationType sent
        // beside it tells which one it is.
        const bool isForSale = shown->operationType == SaleState::kForSale;
        VessaToNative::Instance().ArtDetail(
            JsonText({{"index", stand->index},
                      {"operationType", shown->operationType},
                      {"id", isForSale ? shown->saleRecordUuid : shown->commoditySkuId}}));
    }
}

void Track(const GuangGaoTextrue& board) {
    SensorsAnalyticsManager::Instance().SendBannerEventTrack(SensorsAnalyticsManager::UpTime(), kBannerButton,
                                                             board.ActivityId, ToText(board.AdvertisingBoardId));
}

// A board without a record, or with backlinksType 0, has no link: the tap ends before anything is
// tracked or sent.
void OpenLink(const GuangGaoTextrue& board) {
    const auto record = AdvertisingBoardManager::Instance().GetAdvertisingBoard(board.AdvertisingBoardId);
    if (!record || record->backlinksType == 0) return;
    const std::string link =
        JsonText({{"type", record->backlinksType}, {"adPath", TextOrNull(record->backlinksValue)}});
    Log::Info("LinkToOther " + link);
    Track(board);
    // ActivityId is text on the board, but the script hook takes an integer. Text that does not
    // parse raises an error here, after the event was tracked and before the script or the host
    // hears of the link.
    const std::optional<int> activity = ParseInt(board.ActivityId);
    if (!activity) throw Error(Format("the board's ActivityId \"{0}\" is not an integer", board.ActivityId));
    EntityTriggerManager::Instance().m_LuaJumpToUrl.CallOrFail(*activity);
    VessaToNative::Instance().LinkToOther(link);
}

void OpenPicture(const GuangGaoTextrue& board) {
    const auto record = AdvertisingBoardManager::Instance().GetAdvertisingBoard(board.AdvertisingBoardId);
    if (!record) return;
    Track(board);
    // The picture's address serves as both its id and its path.
    VessaToNative::Instance().ShowBigImage(JsonText(
        {{"imageId", record->textrueUrl}, {"imagePath", record->textrueUrl}, {"activityId", board.ActivityId}}));
}

void OpenStream(const GuangGaoTextrue& board) {
    // Unlike the link and picture handlers, this one takes the record from the board itself and
    // does not ask the manager for it by id.
    const Ref<ZRAdvertisingBoardData> record = board.advertisingBoardData;
    Log::Info("OpenPlayer " + record->videoStreamUrl.value_or(""));
    Track(board);
    VessaToNative::Instance().OpenPlayer(
        JsonText({{"videoUrl", TextOrNull(record->videoStreamUrl)}, {"playerType", record->isVisable}}));
}

// The activity is a template argument so that each instance has the plain signature that
// kBoardTaps stores.
template <int Activity>
void ReportActivity(const GuangGaoTextrue& board) {
    Track(board);
    EntityTriggerManager::Instance().m_LuaActivityShareSuccess.CallOrFail(Activity);
}

/// By the tag of the board's object. Scenes depend on the spelling.
constexpr std::pair<std::string_view, void (*)(const GuangGaoTextrue&)> kBoardTaps[] = {
    {"LinkToOther", OpenLink},
    {"ShowBigImg", OpenPicture},
    {"OpenPlayer", OpenStream},
    {"OldUesr", ReportActivity<kOldUserActivity>},
    {"ZhongQiu", ReportActivity<kMidAutumnActivity>},
};

}  // namespace

void TreasureSelect::OnEnable() {
    // A later enabling finds the subscription and adds no second one, so one tap is not handled
    // twice.
    if (!taps_) taps_ = Gestures::OnSimpleTap().Subscribe({this, [this](Gesture gesture) { On_SimpleTap(gesture); }});
}

void TreasureSelect::On_SimpleTap(const Gesture& gesture) {
    const Ref<SceneObject> picked = gesture.pickedObject;
    // Without a picked object, or when the tap did not go through the touch pad, nothing happens.
    if (!picked || !gesture.pickedUiElement || gesture.pickedUiElement->Name() != "touchPad") return;
    if (picked->CompareTag("frame")) {
        // Set before the tap is handled, so it names the frame even when TapFrame sends no
        // request.
        cube = picked;
        TapFrame(*picked);
    } else if (picked->CompareTag("TreasureUserInfo")) {
        Log::Info("TreasureUserInfo tapped");
        VessaToNative::Instance().EditUserInfo("");
    } else if (const auto board = picked->GetComponent<GuangGaoTextrue>()) {
        // The first matching tag wins and ends the search. A board whose tag is not in the table
        // ignores the tap.
        for (const auto& [tag, tap] : kBoardTaps) {
            if (picked->CompareTag(tag)) return tap(*board);
        }
    }
}

void TreasureSelect::Describe(Type<TreasureSelect>& type) {
    type.Field("rotateSpeed", &TreasureSelect::rotateSpeed, Stored | Script);
}

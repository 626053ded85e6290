/*
 * Turns the host's text messages into player state, events and script calls. A handler parses its
 * text, stores what it brings in the shared `PlayerManager`, and then raises an event, calls a
 * handler that an earlier request left in `VessaToNative`, or calls a Lua trigger. A changed venue
 * takes two steps: `RequestChangedVenue` marks the change and asks for the list, and
 * `n2u_setTreasureList` later lets `ShowVenue` read that mark. Parsing mostly comes before
 * storing, so that a message that cannot be read raises its error early.
 */
#include "bridge/host/NativeToVessa.h"

#include "bridge/analytics/SensorsAnalyticsManager.h"
#include "bridge/host/HostLog.h"
#include "bridge/host/HostRecords.h"
#include "bridge/host/VessaToNative.h"
#include "bridge/session/PlayerManager.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "core/settings/GlobalSetting.h"
#include "core/singleton/GameObjectSingle.h"
#include "core/utility/ParsaUtil.h"
#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

using GameLogic::EntityTriggerManager;
using HostRecords::LenientInt;
using HostRecords::ParseObject;
using HostRecords::StrictInt;

namespace {

/// The only way of sharing that counts for the activities that care.
constexpr int kCountedShareType = 3;

// For other activities a share of any type counts, so an activity with this restriction has to be
// added here.
bool CaresForShareType(int activityId) {
    return activityId == 100024 || activityId == 100025 || activityId == 100027;
}

// Writes the whole text to the log, so it is not for messages that carry a secret;
// `n2u_set_user_token` logs its name alone.
void LogAnswer(std::string_view name, std::string_view text) {
    Logger::Log(Format("-----------  {0} :  {1}", name, text));
}

// The mark is set before the request, so that the list finds it whenever it comes. Without it,
// `ShowVenue` would only redraw the stands of the user's own settled venue.
void RequestChangedVenue() {
    PlayerManager::Instance().EnterVintType = PlayerManager::kChangePending;
    VessaToNative::Instance().GetTreasureList();
}

/// Loads the venue anew when it is another's or has changed; else only its stands are redrawn.
void ShowVenue(int styleNo) {
    PlayerManager& player = PlayerManager::Instance();
    const bool isVisiting = player.IsVisiting();
    // The mark matters only in the user's own venue. A list for another's venue loads it each time
    // and leaves the mark as it is.
    if (!isVisiting && player.EnterVintType == PlayerManager::kSettled) return NativeToVessa::OnTreasureRedraw.Raise();
    EntityTriggerManager::Instance().m_luaTriggerChangeShowRoom.CallOrFail(styleNo);
    // Settled only after the scripts' call has returned: if that raises, the mark stays and the
    // next list loads the venue again.
    if (!isVisiting) player.EnterVintType = PlayerManager::kSettled;
}

}  // namespace

NativeToVessa& NativeToVessa::Instance() {
    return *GameObjectSingle::GetGameObject("GameObject")->GetOrAddComponent<NativeToVessa>();
}

void NativeToVessa::init() {
    LogHostTraffic("NativeToVessa init");
}

// A text that is no number selects the production host type instead of raising an error, so that
// launch goes on with a usable value.
void NativeToVessa::n2u_set_host_type(std::string_view text) {
    LogAnswer("n2u_set_host_type", text);
    const int hostType = ParseInt(text).value_or(GlobalSetting::kProductionHostType);
    SensorsAnalyticsManager::Instance().SelectTarget(hostType);
    GlobalSetting::AppHostType = hostType;
    // Raised last, because listeners may read `AppHostType` at once.
    OnHaldAppHostType.Raise();
}

void NativeToVessa::n2u_Post_DeviceInformation(std::string_view json) {
    LogAnswer("n2u_Post_DeviceInformation", json);
    const Json device = ParseObject(json);
    const auto text = [&](std::string_view key) { return ParsaUtil::GetString(device, key); };
    SensorsAnalyticsManager::Instance().SetNativeData(text("os_vers"), text("dev_id"), text("model"),
                                                      text("manufacturer"), text("os_vers"), text("proj_ver"));
}

// Keeps the text as it came, since `VessaToNative::Quit` later compares it to choose the way out.
// It is turned into a number only for the handler, so without a handler a text that is no number
// raises nothing.
void NativeToVessa::n2u_set_space_type(std::string_view text) {
    PlayerManager& player = PlayerManager::Instance();
    player.EnterNum = text;
    if (text == PlayerManager::kFromStroll) player.SetVenueSize("s");
    if (const auto& handler = VessaToNative::Instance().OnHandleSpaceType) handler(StrictInt(text, "the space type"));
}

void NativeToVessa::n2u_set_user_token(std::string_view token) {
    LogHostTraffic("n2u_set_user_token");
    PlayerManager::Instance().SetUserToken(std::string(token));
}

void NativeToVessa::n2u_set_user_avatar(std::string_view url) {
    LogAnswer("n2u_set_user_avatar", url);
    // Stored before the handler runs, so that the handler can already read the new picture's
    // address from the player.
    PlayerManager::Instance().PhotoUrl = url;
    VessaToNative::Instance().OnHandleGetHead(url);
}

void NativeToVessa::n2u_permission_result(std::string_view text) {
    LogAnswer("n2u_permission_result", text);
    // Only the exact text "1" goes on. With any other answer the waiting handler is not called and
    // no list is asked for.
    if (text != "1") return;
    VessaToNative::Instance().OnHandleGetPermission(text);
    RequestChangedVenue();
}

// Goes straight to `RealQuit`, past the choice between strolling, home and closing that `Quit`
// makes.
void NativeToVessa::n2u_loginout_back(std::string_view) {
    VessaToNative::Instance().RealQuit();
}

// Brings a whole venue: whose it is, its style and size, and its collectibles. The order is to
// check, store, announce and then show.
void NativeToVessa::n2u_setTreasureList(std::string_view json) {
    LogHostTraffic("n2u_setTreasureList", json);
    const Json venue = ParseObject(json);
    // Both numbers are parsed before the player is touched, so a bad "styleNo" or "others" leaves
    // the state as it was.
    const int styleNo = StrictInt(ParsaUtil::GetString(venue, "styleNo"), "styleNo");
    const std::string others = ParsaUtil::GetString(venue, "others");
    PlayerManager& player = PlayerManager::Instance();
    player.SetIsOthers(StrictInt(others, "others"));

    const std::vector<Json>* elements = ParsaUtil::GetList(venue, "data");
    if (!elements) {
        Logger::Log("listData is null");
        throw Error("the host's showroom list has no \"data\" list");
    }
    // The records are read before `UpdatePlayerData`, so that an error in them leaves the old
    // style, size and room in place.
    const std::vector<Ref<TreasureData>> treasures = HostRecords::ReadTreasures(*elements);

    player.UpdatePlayerData(1, styleNo, ParsaUtil::GetString(venue, "showroomScale"),
                            ParsaUtil::GetString(venue, "roomId"), ParsaUtil::GetString(venue, "maxShowroomScale"));
    Logger::Log(Format(
        "------n2u_setTreasureList----- styleNo : {0} venueSize: {1} maxShowroomScale: {2} roomId: {3} isOthers:{4}",
        styleNo, player.GetVenueSize(), player.GetMaxVenueSize(), player.GetRoomId(), others));
    // Must come before `ShowVenue`: the redraw event carries no list, so listeners depend on
    // having received it here.
    OnTreasureList.Raise(treasures);
    ShowVenue(styleNo);
}

// Only logged, as the collectibles themselves come with `n2u_setTreasureList`.
void NativeToVessa::n2u_getTreasureListSuccess(std::string_view) {
    LogHostTraffic("n2u_getTreasureListSuccess");
}

// A pending change stays marked, so the next list that does arrive still loads the venue anew.
void NativeToVessa::n2u_getTreasureListFail(std::string_view) {
    LogHostTraffic("n2u_getTreasureListFail");
}

// A style that is no integer raises before the change is marked, and then no list is asked for.
void NativeToVessa::n2u_changeVenueStyle(std::string_view style) {
    LogHostTraffic("n2u_changeVenueStyle", Format("style:  {0}", style));
    StrictInt(style, "the style");  // Only checked: the list that is asked for brings the style.
    RequestChangedVenue();
}

void NativeToVessa::n2u_chang_user_info(std::string_view json) {
    LogAnswer("n2u_chang_user_info 1 -------------", json);
    const Json message = ParseObject(json);
    const Json* data = ParsaUtil::GetDictionary(message, "data");
    if (!data) throw Error("the host's user information has no \"data\" object");
    // Read in full before the event is raised, so listeners never get half a record.
    const Ref<TreasureInfoData> info = HostRecords::ReadTreasureInfo(*data);
    Logger::Log("-----------  n2u_chang_user_info  2 ------------- ");
    OnTreasureInfo.Raise(info);
}

// Tells the scripts of a share that counts. With "activityType" 0, activity 100024 passes with
// "shareType" 3 or none and is dropped with 1, while activity 7 passes with any "shareType".
void NativeToVessa::n2u_activity_share_success(std::string_view json) {
    const Json share = Json::Parse(json);
    // A result without a type is dropped quietly. This comes first, so a missing "activityId" is
    // an error only when there is a type.
    if (share["activityType"].IsNull()) return;
    if (!share.Find("activityId")) throw Error("the host's share result has no \"activityId\"");
    if (LenientInt(share["activityType"]) != 0) return;

    const int activityId = LenientInt(share["activityId"]);
    Logger::Log(Format("----n2u_activity_share_success-------  activityId :  {0}", activityId));
    // A missing share type is let through; only one that is present and differs from the counted
    // one stops the call.
    if (CaresForShareType(activityId) && !share["shareType"].IsNull()) {
        const int shareType = LenientInt(share["shareType"]);
        Logger::Log(Format("----n2u_activity_share_success-------  shareType :  {0}", shareType));
        if (shareType != kCountedShareType) return;
    }
    EntityTriggerManager::Instance().m_LuaActivityShareSuccess.CallOrFail(activityId);
}

// Viewing the big picture is reported through the same Lua trigger as a share, but without the
// checks on activity type and share type.
void NativeToVessa::n2u_showBigImageSuccess(std::string_view json) {
    LogAnswer("n2u_showBigImageSuccess", json);
    const int activityId = ParsaUtil::GetInt(ParseObject(json), "activityId");
    EntityTriggerManager::Instance().m_LuaActivityShareSuccess.CallOrFail(activityId);
}

void NativeToVessa::n2u_pay_result() {
    EntityTriggerManager::Instance().m_LuaPendantPayResult.CallOrFail();
}

// `kHandler` opens a method to scripts and to messages alike, so a new host message needs an entry
// here with it. The names are plain strings that must match what the host sends; the compiler does
// not notice when they differ.
void NativeToVessa::Describe(Type<NativeToVessa>& type) {
    constexpr Access kHandler = Script | Message;
    type.Property("Instance", &Instance)
        .Field("OnHaldAppHostType", &OnHaldAppHostType)
        .Method("init", &NativeToVessa::init)
        .Method("n2u_set_host_type", &NativeToVessa::n2u_set_host_type, kHandler)
        .Method("n2u_Post_DeviceInformation", &NativeToVessa::n2u_Post_DeviceInformation, kHandler)
        .Method("n2u_set_space_type", &NativeToVessa::n2u_set_space_type, kHandler)
        .Method("n2u_set_user_token", &NativeToVessa::n2u_set_user_token, kHandler)
        .Method("n2u_set_user_avatar", &NativeToVessa::n2u_set_user_avatar, kHandler)
        .Method("n2u_permission_result", &NativeToVessa::n2u_permission_result, kHandler)
        .Method("n2u_loginout_back", &NativeToVessa::n2u_loginout_back, kHandler)
        .Method("n2u_setTreasureList", &NativeToVessa::n2u_setTreasureList, kHandler)
        .Method("n2u_getTreasureListSuccess", &NativeToVessa::n2u_getTreasureListSuccess, kHandler)
        .Method("n2u_getTreasureListFail", &NativeToVessa::n2u_getTreasureListFail, kHandler)
        .Method("n2u_changeVenueStyle", &NativeToVessa::n2u_changeVenueStyle, kHandler)
        .Method("n2u_chang_user_info", &NativeToVessa::n2u_chang_user_info, kHandler)
        .Method("n2u_activity_share_success", &NativeToVessa::n2u_activity_share_success, kHandler)
        .Method("n2u_showBigImageSuccess", &NativeToVessa::n2u_showBigImageSuccess, kHandler)
        .Method("n2u_pay_result", &NativeToVessa::n2u_pay_result, kHandler)
        .Method("n2u_close_player", &NativeToVessa::n2u_close_player, kHandler)
        .Method("DoShare", &NativeToVessa::DoShare)
        .Method("DoSharePoster", &NativeToVessa::DoSharePoster)
        .Method("ShareActivityImg", &NativeToVessa::ShareActivityImg)
        .Method("CaptureScreenshot", &NativeToVessa::CaptureScreenshot)
        .Method("GetTimeStampMilliSecond", &NativeToVessa::GetTimeStampMilliSecond);
}

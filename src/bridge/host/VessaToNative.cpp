/*
 * Sends the module's requests to the host app and decides how the user leaves a venue. Each
 * request method picks an enumerator, and `Send` looks up its name in a table checked at compile
 * time and passes it to the bound channel with one text. A request that expects an answer first
 * stores its handler in a public field, and `NativeToVessa` acts on the answer when it comes. The
 * one instance binds its channel when it is created, so the channel has to be set before the first
 * use. `Quit` and `Stroll` also change the venue mark in `PlayerManager`, which `NativeToVessa`
 * reads when the next list arrives.
 */
#include "bridge/host/VessaToNative.h"

#include <array>

#include "bridge/host/HostChannel.h"
#include "bridge/host/HostLog.h"
#include "bridge/session/PlayerManager.h"
#include "bridge/sockets/WebSocketClient.h"
#include "bridge/voice/RtcSystem.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "core/utility/ParsaUtil.h"
#include "engine/assets/AssetBundle.h"
#include "engine/base/Immortal.h"
#include "engine/data/Json.h"
#include "engine/reflect/Type.h"
#include "engine/script/LuaState.h"
#include "streaming/resources/ResourceManager.h"

// The values are indexes into `kRequests`: `Quit` is 20, and entry 20 there is "u2n_quit". A new
// request goes to the same place in this list and in `kNamed`. `Count` stays last, since it stands
// for the number of requests; it has no name and must not be sent.
enum class VessaToNative::Request : std::uint8_t {
    GetHostType,
    GetDeviceInformation,
    GetSpaceType,
    GetUserToken,
    GetUserAvatar,
    CheckPermission,
    TokenDisabled,
    InitFinish,
    GetTreasureList,
    ChangeVenueStyle,
    OpenVenue,
    ReplaceTreasureInfo,
    ArtDetail,
    OpenSouvenirProof,
    UserInfo,
    EditUserInfo,
    Like,
    Recommend,
    Stroll,
    StrollBack,
    Quit,
    ShowLoading,
    HideLoading,
    ShareImage,
    ShowBigImage,
    OpenAd,
    OpenMarket,
    OpenPlayer,
    OpenSetting,
    ShowActivityDetails,
    ShowGuide,
    AnniversaryVoucher,
    Count,
};

namespace {

using R = VessaToNative::Request;

/// Each request's name, where its enumerator stands: the one place that names them, which docs/host-protocol.md lists.
constexpr std::pair<VessaToNative::Request, std::string_view> kNamed[] = {
    {R::GetHostType, "u2n_get_host_type"},
    {R::GetDeviceInformation, "u2n_Get_DeviceInformation"},
    {R::GetSpaceType, "u2n_get_space_type"},
    {R::GetUserToken, "u2n_get_user_token"},
    {R::GetUserAvatar, "u2n_get_user_avatar"},
    {R::CheckPermission, "u2n_check_permission"},
    {R::TokenDisabled, "u2n_token_disabled"},
    {R::InitFinish, "u2n_vessaInitFinish"},
    {R::GetTreasureList, "u2n_getTreasureList"},
    {R::ChangeVenueStyle, "u2n_changeVenueStyle"},
    {R::OpenVenue, "u2n_openVenue"},
    {R::ReplaceTreasureInfo, "u2n_replaceTreasureInfo"},
    {R::ArtDetail, "u2n_artDetail"},
    {R::OpenSouvenirProof, "u2n_open_souvenir_proof"},
    {R::UserInfo, "u2n_user_info"},
    {R::EditUserInfo, "u2n_edit_user_info"},
    {R::Like, "u2n_like"},
    {R::Recommend, "u2n_recommend"},
    {R::Stroll, "u2n_stroll"},
    {R::StrollBack, "u2n_stroll_back"},
    {R::Quit, "u2n_quit"},
    {R::ShowLoading, "u2n_showLoading"},
    {R::HideLoading, "u2n_hideLoading"},
    {R::ShareImage, "u2n_shareImage"},
    {R::ShowBigImage, "u2n_showBigImage"},
    {R::OpenAd, "u2n_openAd"},
    {R::OpenMarket, "u2n_openMarket"},
    {R::OpenPlayer, "u2n_open_player"},
    {R::OpenSetting, "u2n_open_setting"},
    {R::ShowActivityDetails, "u2n_show_activitydetails"},
    {R::ShowGuide, "u2n_show_guide"},
    {R::AnniversaryVoucher, "u2n_activity_anniversary_voucher"},
};

// Keeps the names alone, in one contiguous array built at compile time, which `Send` can index and
// `Requests` can hand out as a span.
constexpr auto kRequests = [] {
    std::array<std::string_view, std::size(kNamed)> names;
    for (std::size_t i = 0; i < std::size(kNamed); ++i) names[i] = kNamed[i].second;
    return names;
}();

// Stops the build when a request has no name or the two lists differ in order. If `Like` (16) and
// `Recommend` (17) changed places in `kNamed` only, entry 16 would hold 17 and the check would
// fail; without it, the host would get the wrong request.
static_assert(std::size(kNamed) == static_cast<std::size_t>(R::Count) && [] {
    for (std::size_t i = 0; i < std::size(kNamed); ++i) {
        if (kNamed[i].first != static_cast<R>(i)) return false;
    }
    return true;
}());

// Holds the reference that keeps the one instance alive; `Initialize` and `Instance` both reach it
// through `Immortal`.
struct Bridge {
    Ref<VessaToNative> instance;
};

// Puts the player in the home style and in the user's own venue before the scripts load the
// showroom, so that they find the new state. The mark is settled last, and stays as it was if the
// scripts' call raises.
void ReturnHome(PlayerManager& player) {
    player.SetStyleNo(PlayerData::kHomeStyle);
    player.SetIsOthers(0);
    GameLogic::EntityTriggerManager::Instance().m_luaTriggerChangeShowRoom.CallOrFail(PlayerData::kHomeStyle);
    player.EnterVintType = PlayerManager::kSettled;
}

}  // namespace

// Only the first call has an effect. A channel that is set later is not picked up, and if there is
// none at that moment, requests are dropped for as long as the instance lives.
void VessaToNative::Initialize() {
    Ref<VessaToNative>& instance = Immortal<Bridge>().instance;
    if (instance) return;
    instance = New<VessaToNative>();
    instance->host_ = HostChannel::current;
}

// The span refers to a constant with static storage, so callers may keep it.
std::span<const std::string_view> VessaToNative::Requests() {
    return kRequests;
}

// Creates the instance on first use, so even a first call made only to set a handler binds the
// channel.
VessaToNative& VessaToNative::Instance() {
    Initialize();
    return *Immortal<Bridge>().instance;
}

// Without a channel the request is dropped silently. Callers get no result, so they cannot tell
// whether it went out.
void VessaToNative::Send(Request request, std::string_view argument) {
    if (host_) host_->Call(kRequests[static_cast<std::size_t>(request)], argument);
}

void VessaToNative::getAppHostType() {
    Logger::Log("=====getAppHostType=====");
    Send(R::GetHostType);
}

void VessaToNative::getDeviceInformation(std::string_view jsonStr) {
    Log::Info("u2n_getDeviceInformation");
    Send(R::GetDeviceInformation, jsonStr);
}

// `firstTime` holds back only the request; the guide objects are set up for every scene that gets
// ready.
void VessaToNative::InitFinish(bool firstTime) {
    LogHostTraffic("u2n_vessaInitFinish");
    if (firstTime) Send(R::InitFinish);
    PlayerManager::Instance().InitGuideObjects();
}

void VessaToNative::u2n_get_space_type(std::string_view info, Callback<void(int)> handle) {
    LogHostTraffic("u2n_get_space_type");
    // Stored before the request goes out, so that even an immediate answer finds it. A second
    // request replaces the handler of the first, and an answer does not clear it, so a later
    // message from the host calls it again.
    OnHandleSpaceType = std::move(handle);
    Send(R::GetSpaceType, info);
}

void VessaToNative::u2n_get_user_token(std::string_view info, TextHandler handle) {
    // The name alone is logged here, not the text that goes with it.
    LogHostTraffic("u2n_get_user_token");
    // `n2u_set_user_token` does not call this handler itself; it hands the token to
    // `PlayerManager`.
    OnHandleGetToken = std::move(handle);
    Send(R::GetUserToken, info);
}

void VessaToNative::u2n_get_user_avatar(std::string_view info, TextHandler handle) {
    OnHandleGetHead = std::move(handle);
    Send(R::GetUserAvatar, info);
}

// The handler hears of a granted permission only, since `n2u_permission_result` drops every answer
// but "1". A caller must not wait for a refusal.
void VessaToNative::CheckPermission(std::string_view info, TextHandler handle) {
    OnHandleGetPermission = std::move(handle);
    Send(R::CheckPermission, info);
}

void VessaToNative::TokenDisabled(std::string_view info) {
    Send(R::TokenDisabled, info);
}

// Does not mark a change by itself. In the user's own settled venue, the list that comes back only
// redraws the stands.
void VessaToNative::GetTreasureList() {
    Send(R::GetTreasureList);
}

void VessaToNative::OpenVenue() {
    LogHostTraffic("u2n_openVenue");
    Send(R::OpenVenue);
}

void VessaToNative::ReplaceTreasureInfo(std::string_view data) {
    Send(R::ReplaceTreasureInfo, data);
}

// Changes nothing locally. The new style takes effect when the host answers with
// `n2u_changeVenueStyle` and then sends the list.
void VessaToNative::SwitchVenueStyle(std::string_view style) {
    if (PlayerManager::Instance().IsVisiting()) return;
    LogHostTraffic("SwitchVenueStyle", style);
    Send(R::ChangeVenueStyle, style);
}

void VessaToNative::UserInfo(std::string_view info) {
    LogHostTraffic("u2n_user_info", info);
    Send(R::UserInfo, info);
}

void VessaToNative::EditUserInfo(std::string_view info) {
    if (PlayerManager::Instance().IsVisiting()) return;
    LogHostTraffic("u2n_edit_user_info", info);
    Send(R::EditUserInfo, info);
}

void VessaToNative::Stroll(std::string_view info) {
    LogHostTraffic("u2n_stroll", info);
    // With this mark the venue no longer counts as settled, so the next list loads it even if it
    // is the user's own.
    PlayerManager::Instance().EnterVintType = PlayerManager::kStrolling;
    Send(R::Stroll, info);
}

void VessaToNative::GetRecommend(std::string_view info) {
    LogHostTraffic("u2n_recommend", info);
    Send(R::Recommend, info);
}

void VessaToNative::GiveLike(std::string_view isLike) {
    LogHostTraffic("GiveLike", isLike);
    Send(R::Like, isLike);
}

void VessaToNative::ArtDetail(std::string_view info) {
    Send(R::ArtDetail, info);
}

// In another kind of exhibition the call does nothing, and leaves no line in the log.
void VessaToNative::openSouvenirProof(std::string_view info) {
    if (PlayerManager::Instance().GetExhibitionType() != PlayerData::kSouvenirExhibition) return;
    Send(R::OpenSouvenirProof, info);
}

void VessaToNative::ShowLoading() {
    Send(R::ShowLoading);
}

void VessaToNative::HideLoading() {
    LogHostTraffic("u2n_hideLoading");
    Send(R::HideLoading);
}

void VessaToNative::ShareImage(std::string_view path) {
    Send(R::ShareImage, path);
}

void VessaToNative::ShowBigImage(std::string_view path) {
    LogHostTraffic("ShowBigImage ShowBigImage");
    Send(R::ShowBigImage, path);
}

// Wraps both values in a JSON object for `LinkToOther`: type 2 and path "a" become an object with
// "type" 2 and "adPath" "a". Building it with `Json` keeps quotes in the path from breaking the
// text.
void VessaToNative::LinkToDid(int type, std::string_view path) {
    LinkToOther(Json::Object({{"type", type}, {"adPath", path}}).Dump());
}

void VessaToNative::LinkToOther(std::string_view jsonStr) {
    LogHostTraffic("LinkToOther u2n_openAd", jsonStr);
    Send(R::OpenAd, jsonStr);
}

void VessaToNative::OpenSetting(std::string_view info) {
    Send(R::OpenSetting, info);
}

void VessaToNative::showActivitydetails(std::string_view str) {
    Send(R::ShowActivityDetails, str);
}

void VessaToNative::showGuide(std::string_view str) {
    Send(R::ShowGuide, str);
}

// The first argument is accepted but not sent; the host gets only the name and the cover.
void VessaToNative::anniversaryVoucher(std::string_view /*msg*/, std::string_view name, std::string_view cover) {
    Send(R::AnniversaryVoucher, Json::Object({{"name", name}, {"cover", cover}}).Dump());
}

void VessaToNative::PendantOpenMarket(int typeMarket, std::string_view commodityCategoryUuid,
                                      std::string_view commodityId) {
    const Json request = Json::Object(
        {{"typeMarket", typeMarket}, {"commodityCategoryUuid", commodityCategoryUuid}, {"commodityId", commodityId}});
    // Logs the three values without their keys, each on a line of its own.
    for (const Json::Entry& entry : request.Entries())
        Log::Info("PendantOpenMarket====   " + ParsaUtil::TextOf(entry.value));
    Send(R::OpenMarket, request.Dump());
}

void VessaToNative::OpenPlayer(std::string_view jsonStr) {
    Log::Info("u2n_open_player");
    Send(R::OpenPlayer, jsonStr);
}

// Stays inside the module and sends the host nothing. The method is found by its name, so
// "ShowFireworks" must match what the object's component offers.
void VessaToNative::playFire() {
    if (const auto decorations = SceneObject::Find("ActivityCtr")) decorations->SendMessage("ShowFireworks");
}

// In the user's own venue, a user who came from home goes back to the home style first, and the
// module closes only from there; with any other way in it closes at once. A visitor goes back to
// strolling, to the home style or out of the module by `EnterNum`, and stays if it matches none of
// the three.
void VessaToNative::Quit() {
    LogHostTraffic("u2n_quit");
    // Checked before any state changes, so that without a host the user stays where they are.
    if (!host_) return;
    PlayerManager& player = PlayerManager::Instance();
    const std::string spaceType = player.EnterNum;
    if (!player.IsVisiting()) {
        if (player.GetStyleNo() == PlayerData::kHomeStyle || spaceType != PlayerManager::kFromHome) return RealQuit();
        // Holds only while `ReturnHome` runs the scripts, as that ends by marking the venue
        // settled.
        player.EnterVintType = PlayerManager::kLeaving;
        ReturnHome(player);
    } else if (spaceType == PlayerManager::kFromStroll) {
        Send(R::StrollBack);
        // Stays set until a list for the user's own venue arrives, which is then loaded anew
        // instead of only redrawn.
        player.EnterVintType = PlayerManager::kLeaving;
    } else if (spaceType == PlayerManager::kFromHome) {
        ReturnHome(player);
    } else if (spaceType == PlayerManager::kFromHost) {
        RealQuit();
    }
}

// Frees nothing itself; that is left to `QuitPost`. `Quit` comes here, and so does the host's
// `n2u_loginout_back`.
void VessaToNative::RealQuit() {
    Send(R::Quit);
}

// Works from the users of resources down to the resources: voice and socket first, then script
// garbage and scene objects, and the asset bundles last. Unloading the bundles earlier would take
// assets away from objects that still show them.
void VessaToNative::QuitPost() {
    RtcSystem::Instance().LeaveAllChannel();
    // Only a client that exists is disconnected, and that happens before its instance is released.
    if (WebSocketClient::IsCreate()) WebSocketClient::Instance().DisConnect();
    WebSocketClient::ReleaseInstance();
    LuaState::CollectAll();
    // Destroyed at once and not at the end of the frame, so that these objects are gone before the
    // resources are cleaned below.
    for (const char* name : {"Reporter", "UIRoot", "SoundController"}) DestroyImmediate(SceneObject::Find(name));
    if (Tessel::ResourceManager::IsInited()) Tessel::ResourceManager::CleanMemory(true);
    AssetBundle::UnloadAll();
    Log::Info("===== QuitPost ======");
}

// Binds each method to the name by which it is looked up at run time. The names are strings, so
// renaming one here breaks its callers without a compile error.
void VessaToNative::Describe(Type<VessaToNative>& type) {
    type.Property("Instance", &Instance)
        .Function("Initialize", &Initialize)
        .Field("OnHandleGetToken", &VessaToNative::OnHandleGetToken)
        .Field("OnHandleSpaceType", &VessaToNative::OnHandleSpaceType)
        .Field("OnHandleGetHead", &VessaToNative::OnHandleGetHead)
        .Field("OnHandleGetPermission", &VessaToNative::OnHandleGetPermission)
        .Method("getAppHostType", &VessaToNative::getAppHostType)
        .Method("getDeviceInformation", &VessaToNative::getDeviceInformation)
        .Method("InitFinish", &VessaToNative::InitFinish)
        .Method("u2n_get_space_type", &VessaToNative::u2n_get_space_type)
        .Method("u2n_get_user_token", &VessaToNative::u2n_get_user_token)
        .Method("u2n_get_user_avatar", &VessaToNative::u2n_get_user_avatar)
        .Method("CheckPermission", &VessaToNative::CheckPermission)
        .Method("TokenDisabled", &VessaToNative::TokenDisabled)
        .Method("GetTreasureList", &VessaToNative::GetTreasureList)
        .Method("OpenVenue", &VessaToNative::OpenVenue)
        .Method("ReplaceTreasureInfo", &VessaToNative::ReplaceTreasureInfo)
        .Method("SwitchVenueStyle", &VessaToNative::SwitchVenueStyle)
        .Method("UserInfo", &VessaToNative::UserInfo)
        .Method("EditUserInfo", &VessaToNative::EditUserInfo)
        .Method("Stroll", &VessaToNative::Stroll)
        .Method("GetRecommend", &VessaToNative::GetRecommend)
        .Method("GiveLike", &VessaToNative::GiveLike)
        .Method("ArtDetail", &VessaToNative::ArtDetail)
        .Method("openSouvenirProof", &VessaToNative::openSouvenirProof)
        .Method("ShowLoading", &VessaToNative::ShowLoading)
        .Method("HideLoading", &VessaToNative::HideLoading)
        .Method("ShareImage", &VessaToNative::ShareImage)
        .Method("ShowBigImage", &VessaToNative::ShowBigImage)
        .Method("LinkToDid", &VessaToNative::LinkToDid)
        .Method("LinkToOther", &VessaToNative::LinkToOther)
        .Method("OpenSetting", &VessaToNative::OpenSetting)
        .Method("showActivitydetails", &VessaToNative::showActivitydetails)
        .Method("showGuide", &VessaToNative::showGuide)
        .Method("anniversaryVoucher", &VessaToNative::anniversaryVoucher)
        .Method("PendantOpenMarket", &VessaToNative::PendantOpenMarket)
        .Method("OpenPlayer", &VessaToNative::OpenPlayer)
        .Method("playFire", &VessaToNative::playFire)
        .Method("Quit", &VessaToNative::Quit)
        .Method("RealQuit", &VessaToNative::RealQuit)
        .Method("QuitPost", &VessaToNative::QuitPost);
}

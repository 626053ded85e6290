#include "bridge/host/VessaToNative.h"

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

namespace {

constexpr std::string_view kRequests[] = {
    "u2n_get_host_type",
    "u2n_Get_DeviceInformation",
    "u2n_get_space_type",
    "u2n_get_user_token",
    "u2n_get_user_avatar",
    "u2n_check_permission",
    "u2n_token_disabled",
    "u2n_vessaInitFinish",
    "u2n_getTreasureList",
    "u2n_changeVenueStyle",
    "u2n_openVenue",
    "u2n_replaceTreasureInfo",
    "u2n_artDetail",
    "u2n_open_souvenir_proof",
    "u2n_user_info",
    "u2n_edit_user_info",
    "u2n_like",
    "u2n_recommend",
    "u2n_stroll",
    "u2n_stroll_back",
    "u2n_quit",
    "u2n_showLoading",
    "u2n_hideLoading",
    "u2n_shareImage",
    "u2n_showBigImage",
    "u2n_openAd",
    "u2n_openMarket",
    "u2n_open_player",
    "u2n_open_setting",
    "u2n_show_activitydetails",
    "u2n_show_guide",
    "u2n_activity_anniversary_voucher",
};

struct Bridge {
    Ref<VessaToNative> instance;
};

void ReturnHome(PlayerManager& player) {
    player.SetStyleNo(PlayerData::kHomeStyle);
    player.SetIsOthers(0);
    GameLogic::EntityTriggerManager::Instance().m_luaTriggerChangeShowRoom.CallOrFail(PlayerData::kHomeStyle);
    player.EnterVintType = PlayerManager::kSettled;
}

}  // namespace

void VessaToNative::Initialize() {
    Ref<VessaToNative>& instance = Immortal<Bridge>().instance;
    if (instance) return;
    instance = New<VessaToNative>();
    instance->host_ = HostChannel::current;
}

std::span<const std::string_view> VessaToNative::Requests() {
    return kRequests;
}

VessaToNative& VessaToNative::Instance() {
    Initialize();
    return *Immortal<Bridge>().instance;
}

void VessaToNative::Send(std::string_view method, std::string_view argument) {
    if (host_) host_->Call(method, argument);
}

void VessaToNative::getAppHostType() {
    Logger::Log("=====getAppHostType=====");
    Send("u2n_get_host_type");
}

void VessaToNative::getDeviceInformation(std::string_view jsonStr) {
    Log::Info("u2n_getDeviceInformation");
    Send("u2n_Get_DeviceInformation", jsonStr);
}

void VessaToNative::InitFinish(bool firstTime) {
    LogHostTraffic("u2n_vessaInitFinish");
    if (firstTime) Send("u2n_vessaInitFinish");
    PlayerManager::Instance().InitGuideObjects();
}

void VessaToNative::u2n_get_space_type(std::string_view info, Callback<void(int)> handle) {
    LogHostTraffic("u2n_get_space_type");
    OnHandleSpaceType = std::move(handle);
    Send("u2n_get_space_type", info);
}

void VessaToNative::u2n_get_user_token(std::string_view info, TextHandler handle) {
    LogHostTraffic("u2n_get_user_token");
    OnHandleGetToken = std::move(handle);
    Send("u2n_get_user_token", info);
}

void VessaToNative::u2n_get_user_avatar(std::string_view info, TextHandler handle) {
    OnHandleGetHead = std::move(handle);
    Send("u2n_get_user_avatar", info);
}

void VessaToNative::CheckPermission(std::string_view info, TextHandler handle) {
    OnHandleGetPermission = std::move(handle);
    Send("u2n_check_permission", info);
}

void VessaToNative::TokenDisabled(std::string_view info) {
    Send("u2n_token_disabled", info);
}

void VessaToNative::GetTreasureList() {
    Send("u2n_getTreasureList");
}

void VessaToNative::OpenVenue() {
    LogHostTraffic("u2n_openVenue");
    Send("u2n_openVenue");
}

void VessaToNative::ReplaceTreasureInfo(std::string_view data) {
    Send("u2n_replaceTreasureInfo", data);
}

void VessaToNative::SwitchVenueStyle(std::string_view style) {
    if (PlayerManager::Instance().IsVisiting()) return;
    LogHostTraffic("SwitchVenueStyle", style);
    Send("u2n_changeVenueStyle", style);
}

void VessaToNative::UserInfo(std::string_view info) {
    LogHostTraffic("u2n_user_info", info);
    Send("u2n_user_info", info);
}

void VessaToNative::EditUserInfo(std::string_view info) {
    if (PlayerManager::Instance().IsVisiting()) return;
    LogHostTraffic("u2n_edit_user_info", info);
    Send("u2n_edit_user_info", info);
}

void VessaToNative::Stroll(std::string_view info) {
    LogHostTraffic("u2n_stroll", info);
    PlayerManager::Instance().EnterVintType = PlayerManager::kStrolling;
    Send("u2n_stroll", info);
}

void VessaToNative::GetRecommend(std::string_view info) {
    LogHostTraffic("u2n_recommend", info);
    Send("u2n_recommend", info);
}

void VessaToNative::GiveLike(std::string_view isLike) {
    LogHostTraffic("GiveLike", isLike);
    Send("u2n_like", isLike);
}

void VessaToNative::ArtDetail(std::string_view info) {
    Send("u2n_artDetail", info);
}

void VessaToNative::openSouvenirProof(std::string_view info) {
    if (PlayerManager::Instance().GetExhibitionType() != PlayerData::kSouvenirExhibition) return;
    Send("u2n_open_souvenir_proof", info);
}

void VessaToNative::ShowLoading() {
    Send("u2n_showLoading");
}

void VessaToNative::HideLoading() {
    LogHostTraffic("u2n_hideLoading");
    Send("u2n_hideLoading");
}

void VessaToNative::ShareImage(std::string_view path) {
    Send("u2n_shareImage", path);
}

void VessaToNative::ShowBigImage(std::string_view path) {
    LogHostTraffic("ShowBigImage ShowBigImage");
    Send("u2n_showBigImage", path);
}

void VessaToNative::LinkToDid(int type, std::string_view path) {
    LinkToOther(Json::Object({{"type", type}, {"adPath", path}}).Dump());
}

void VessaToNative::LinkToOther(std::string_view jsonStr) {
    LogHostTraffic("LinkToOther u2n_openAd", jsonStr);
    Send("u2n_openAd", jsonStr);
}

void VessaToNative::OpenSetting(std::string_view info) {
    Send("u2n_open_setting", info);
}

void VessaToNative::showActivitydetails(std::string_view str) {
    Send("u2n_show_activitydetails", str);
}

void VessaToNative::showGuide(std::string_view str) {
    Send("u2n_show_guide", str);
}

void VessaToNative::anniversaryVoucher(std::string_view /*msg*/, std::string_view name, std::string_view cover) {
    Send("u2n_activity_anniversary_voucher", Json::Object({{"name", name}, {"cover", cover}}).Dump());
}

void VessaToNative::PendantOpenMarket(int typeMarket, std::string_view commodityCategoryUuid,
                                      std::string_view commodityId) {
    const Json request = Json::Object(
        {{"typeMarket", typeMarket}, {"commodityCategoryUuid", commodityCategoryUuid}, {"commodityId", commodityId}});
    for (const Json::Entry& entry : request.Entries())
        Log::Info("PendantOpenMarket====   " + ParsaUtil::TextOf(entry.value));
    Send("u2n_openMarket", request.Dump());
}

void VessaToNative::OpenPlayer(std::string_view jsonStr) {
    Log::Info("u2n_open_player");
    Send("u2n_open_player", jsonStr);
}

void VessaToNative::playFire() {
    if (const auto decorations = SceneObject::Find("ActivityCtr")) decorations->SendMessage("ShowFireworks");
}

void VessaToNative::Quit() {
    LogHostTraffic("u2n_quit");
    if (!host_) return;
    PlayerManager& player = PlayerManager::Instance();
    const std::string spaceType = player.EnterNum;
    if (!player.IsVisiting()) {
        if (player.GetStyleNo() == PlayerData::kHomeStyle || spaceType != PlayerManager::kFromHome) return RealQuit();
        player.EnterVintType = PlayerManager::kLeaving;
        ReturnHome(player);
    } else if (spaceType == PlayerManager::kFromStroll) {
        Send("u2n_stroll_back");
        player.EnterVintType = PlayerManager::kLeaving;
    } else if (spaceType == PlayerManager::kFromHome) {
        ReturnHome(player);
    } else if (spaceType == PlayerManager::kFromHost) {
        RealQuit();
    }
}

void VessaToNative::RealQuit() {
    Send("u2n_quit");
}

void VessaToNative::QuitPost() {
    RtcSystem::Instance().LeaveAllChannel();
    if (WebSocketClient::IsCreate()) WebSocketClient::Instance().DisConnect();
    WebSocketClient::ReleaseInstance();
    LuaState::CollectAll();
    for (const char* name : {"Reporter", "UIRoot", "SoundController"}) DestroyImmediate(SceneObject::Find(name));
    if (Tessel::ResourceManager::IsInited()) Tessel::ResourceManager::CleanMemory(true);
    AssetBundle::UnloadAll();
    Log::Info("===== QuitPost ======");
}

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

/*
 * Builds a tracking record from stored device, user and referrer fields plus the arguments of the
 * call, and sends it as the query of one HTTP GET. The view and click methods fill in what their
 * kind of event lacks and end in SendWebTrack. Separate setters fill the stored fields, and a
 * record carries whatever these hold at the moment of the call. Until SelectTarget or a script
 * gives host a value, records are logged but not sent.
 */
#include "bridge/analytics/SensorsAnalyticsManager.h"

#include <algorithm>

#include "core/callbacks/EntityTriggerManager.h"
#include "engine/frame/Clock.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Socket.h"
#include "engine/net/Uri.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Type.h"

namespace {

constexpr float kTimeoutSeconds = 60;
constexpr int kProductionHostTypes[] = {3, 4};

}  // namespace

void SensorsAnalyticsManager::OnStart() {
    // Keeps the object, and with it the fields that the setters have filled, when another scene
    // loads.
    Owner().KeepAcrossLoads();
    // Replaces whatever was written to trace_id before the component started.
    trace_id = "0";
}

void SensorsAnalyticsManager::SendWebTrack(std::string_view eventType, std::string_view upTime,
                                           std::string_view sceneId, std::string_view duration, std::string_view btnId,
                                           std::string_view activityId, std::string_view bannerId) {
    // The log service depends on this form: the scheme, the order, and the blank before the province.
    const std::string place = " " + province;
    // Holds views, not copies, so the strings behind it must live until the loop below is done.
    // That is why place is a named variable: a view of a temporary would dangle. The three time
    // keys share the caller's upTime; the members up_time, accs_time and serv_time are not read
    // here.
    const std::pair<std::string_view, std::string_view> record[] = {
        {"os", dev_os},
        {"os_vers", dev_os_vers},
        {"dev_id", dev_id},
        {"manufacturer", dev_manufacturer},
        {"model", dev_model},
        {"proj_id", kProjectId},
        {"source", source},
        {"proj_ver", proj_ver},
        {"session_id", session_id},
        {"up_time", upTime},
        {"trace_id", trace_id},
        {"accs_time", upTime},
        {"serv_time", upTime},
        {"event_type", eventType},
        {"ip", ip},
        {"user_uuid", user_uuid},
        {"province", place},
        {"netwk_typ", netwk_typ},
        {"scene_id", sceneId},
        {"refer_id", refer_id},
        {"refer_url", refer_url},
        {"refer_uuid", refer_uuid},
        {"duration", duration},
        {"button_id", btnId},
        {"activity_id", activityId},
        {"banner_id", bannerId},
    };
    // The project becomes the leftmost label of the host name. For the test target the path is
    // /logstores/test/track.
    std::string url = Format("http://{0}.{1}/logstores/{2}/track?APIVersion=0.6.0", project, host, logstore);
    // APIVersion has already opened the query, so each pair can start with an ampersand. Only
    // values are escaped, since the keys are fixed plain names. An empty value still sends its
    // key.
    for (const auto& [key, value] : record) url += Format("&{0}={1}", key, Uri::Escape(value));

    // Logged before the host is checked, so a record that is not sent still shows up in the log.
    Log::Info("SendWebTrack " + url);
    // Without a host the name service would be asked for the project's bare name.
    if (!host.empty()) HttpRequest::Get(url, {.timeout = kTimeoutSeconds})->WhenDone([](HttpRequest&) {});
}

void SensorsAnalyticsManager::SendViewTrack(std::string_view upTime, std::string_view sceneId,
                                            std::string_view duration) {
    // The activity_id key still goes out, with an empty value.
    SendActivityViewTrack(upTime, sceneId, duration, "");
}

void SensorsAnalyticsManager::SendActivityViewTrack(std::string_view upTime, std::string_view sceneId,
                                                    std::string_view duration, std::string_view activityId) {
    // A view leaves button_id and banner_id empty.
    SendWebTrack("view", upTime, sceneId, duration, "", activityId, "");
}

void SensorsAnalyticsManager::SendClickEventTrack(std::string_view upTime, std::string_view btnId) {
    // With "12.5" and "b7" this ends as SendWebTrack("click", "12.5", "", "", "b7", "", "").
    SendBannerEventTrack(upTime, btnId, "", "");
}

void SensorsAnalyticsManager::SendClickActivityStartEventTrack(std::string_view upTime, std::string_view btnId,
                                                               std::string_view activityId) {
    SendBannerEventTrack(upTime, btnId, activityId, "");
}

void SensorsAnalyticsManager::SendBannerEventTrack(std::string_view upTime, std::string_view btnId,
                                                   std::string_view activityId, std::string_view bannerId) {
    // A click leaves scene_id and duration empty, the two that a view fills.
    SendWebTrack("click", upTime, "", "", btnId, activityId, bannerId);
}

void SensorsAnalyticsManager::SelectTarget(int hostType) {
    // Host type 3 is found once in the list and gives production; type 1 is found zero times and
    // gives the test target.
    const bool isProduction = std::ranges::count(kProductionHostTypes, hostType) > 0;
    // Project, log store and host are switched together, so that a record does not mix the two
    // targets.
    project = isProduction ? "web-tracking-prd" : "web-tracking-test";
    logstore = isProduction ? "vint" : "test";
    // The host comes from the app's settings, while the other two are fixed here. If the setting
    // is empty, SendWebTrack only logs.
    host = Application::Setting(isProduction ? "analyticsHost" : "analyticsTestHost");
}

// Six strings in a row: the compiler cannot notice two that are swapped, so callers must keep to
// this order.
void SensorsAnalyticsManager::SetNativeData(std::string devOs, std::string devId, std::string devModel,
                                            std::string devManufacturer, std::string devOsVers, std::string projVer) {
    dev_os = std::move(devOs);
    dev_id = std::move(devId);
    dev_model = std::move(devModel);
    dev_manufacturer = std::move(devManufacturer);
    dev_os_vers = std::move(devOsVers);
    proj_ver = std::move(projVer);
}

void SensorsAnalyticsManager::SetLocalData(std::string newSource, std::string_view, std::string networkType,
                                           std::string_view) {
    source = std::move(newSource);
    // The fixed id is stored whatever the caller passed as the project id.
    dev_proj_id = kProjectId;
    // Records carry an empty ip from here on, until something writes the field again.
    ip.clear();
    netwk_typ = std::move(networkType);
}

void SensorsAnalyticsManager::SetServerUuIdData(std::string userUuid, std::string place) {
    user_uuid = std::move(userUuid);
    // Stored without the leading blank, which SendWebTrack puts in front for each record.
    province = std::move(place);
}

void SensorsAnalyticsManager::SetServerDeviceInformation() {
    // The arguments go by position: here the model comes before the manufacturer, while a record
    // lists them the other way round. The last argument is always empty.
    GameLogic::EntityTriggerManager::Instance().m_LuaSetDeviceInformation.CallOrFail(
        dev_os, dev_os_vers, dev_id, dev_model, dev_manufacturer, kProjectId, proj_ver, session_id, event_type, "");
}

std::string SensorsAnalyticsManager::GetIPAddress() const {
    try {
        // Port 0, because only the addresses matter here.
        const std::vector<SocketAddress> addresses = SocketAddress::Resolve(SocketAddress::OwnHostName(), 0);
        // Takes the first IPv4 entry in the order of the lookup; IPv6 entries before it are passed
        // over.
        const auto found = std::ranges::find(addresses, AddressFamily::IPv4, &SocketAddress::Family);
        return found == addresses.end() ? "" : found->Host();
    } catch (const Error&) {
        // A failed lookup gives the same empty text as a host without an IPv4 address, so callers
        // cannot tell the two apart.
        return "";
    }
}

std::string SensorsAnalyticsManager::UpTime() {
    // Divided as a double to keep the milliseconds: 1500 gives 1.5, where whole-number division
    // would give 1.
    return ToText(static_cast<double>(Clock::UnixMilliseconds()) / 1000);
}

void SensorsAnalyticsManager::Describe(Type<SensorsAnalyticsManager>& type) {
    using Self = SensorsAnalyticsManager;
    // SelectTarget and UpTime are not listed, but project, host and logstore are, so scripts can
    // still set the target field by field.
    DescribeSingleton(type)
        .Method("SendWebTrack", &Self::SendWebTrack)
        .Method("SendViewTrack", &Self::SendViewTrack)
        .Method("SendActivityViewTrack", &Self::SendActivityViewTrack)
        .Method("SendClickEventTrack", &Self::SendClickEventTrack)
        .Method("SendClickActivityStartEventTrack", &Self::SendClickActivityStartEventTrack)
        .Method("SendBannerEventTrack", &Self::SendBannerEventTrack)
        .Method("SetNativeData", &Self::SetNativeData)
        .Method("SetLocalData", &Self::SetLocalData)
        .Method("SetServerUuIdData", &Self::SetServerUuIdData)
        .Method("SetServerDeviceInformation", &Self::SetServerDeviceInformation)
        .Method("GetIPAddress", &Self::GetIPAddress)
        .Field("project", &Self::project)
        .Field("host", &Self::host)
        .Field("logstore", &Self::logstore)
        .Field("dev_os", &Self::dev_os)
        .Field("dev_id", &Self::dev_id)
        .Field("dev_model", &Self::dev_model)
        .Field("dev_manufacturer", &Self::dev_manufacturer)
        .Field("dev_os_vers", &Self::dev_os_vers)
        .Field("proj_ver", &Self::proj_ver)
        .Field("source", &Self::source)
        .Field("ip", &Self::ip)
        .Field("province", &Self::province)
        .Field("netwk_typ", &Self::netwk_typ)
        .Field("session_id", &Self::session_id)
        .Field("user_uuid", &Self::user_uuid)
        .Field("trace_id", &Self::trace_id)
        .Field("refer_id", &Self::refer_id)
        .Field("refer_url", &Self::refer_url)
        .Field("refer_uuid", &Self::refer_uuid)
        .Field("dev_proj_id", &Self::dev_proj_id)
        .Field("event_type", &Self::event_type)
        .Field("up_time", &Self::up_time)
        .Field("accs_time", &Self::accs_time)
        .Field("serv_time", &Self::serv_time)
        .Field("scene_id", &Self::scene_id)
        .Field("duration", &Self::duration)
        .Field("button_id", &Self::button_id)
        .Field("activity_id", &Self::activity_id)
        .Field("banner_id", &Self::banner_id)
        .Field("biz_info", &Self::biz_info);
}

#pragma once

#include "core/singleton/MonoSingleton.h"

/// Reports what the user looks at and taps: one HTTP GET per record, whose fate nobody asks after.
class SensorsAnalyticsManager : public MonoSingleton<SensorsAnalyticsManager> {
public:
    void SendWebTrack(std::string_view eventType, std::string_view upTime, std::string_view sceneId,
                      std::string_view duration, std::string_view btnId, std::string_view activityId,
                      std::string_view bannerId);
    void SendViewTrack(std::string_view upTime, std::string_view sceneId, std::string_view duration);
    void SendActivityViewTrack(std::string_view upTime, std::string_view sceneId, std::string_view duration,
                               std::string_view activityId);
    void SendClickEventTrack(std::string_view upTime, std::string_view btnId);
    void SendClickActivityStartEventTrack(std::string_view upTime, std::string_view btnId, std::string_view activityId);
    void SendBannerEventTrack(std::string_view upTime, std::string_view btnId, std::string_view activityId,
                              std::string_view bannerId);

    /// The production log store for host types 3 and 4, else the test one.
    void SelectTarget(int hostType);
    void SetNativeData(std::string devOs, std::string devId, std::string devModel, std::string devManufacturer,
                       std::string devOsVers, std::string projVer);
    /// The scripts pass the network type third; the second and the fourth argument are not used.
    void SetLocalData(std::string newSource, std::string_view devProjId, std::string networkType, std::string_view);
    void SetServerUuIdData(std::string userUuid, std::string place);
    /// Hands the device and session fields to the scripts.
    void SetServerDeviceInformation();
    /// The first IPv4 address of the device's own host name; empty when it has none.
    std::string GetIPAddress() const;

    /// The present moment as events carry it: Unix seconds with their fraction.
    static std::string UpTime();

    static void Describe(Type<SensorsAnalyticsManager>& type);

    // Where the records go.
    std::string project;
    std::string host;
    std::string logstore;

    // What every record carries.
    std::string dev_os = "VessaEditor";
    std::string dev_id = "1";
    std::string dev_model = "Windows";
    std::string dev_manufacturer = "微软";
    std::string dev_os_vers;
    std::string proj_ver;
    std::string source;
    std::string ip;
    std::string province;
    std::string netwk_typ;
    std::string session_id;
    std::string user_uuid;
    std::string trace_id;
    std::string refer_id;
    std::string refer_url;
    std::string refer_uuid;

    // Kept for the scripts; a record takes these from the arguments of its call.
    std::string dev_proj_id = kProjectId;
    std::string event_type;
    std::string up_time;
    std::string accs_time;
    std::string serv_time;
    std::string scene_id;
    std::string duration;
    std::string button_id;
    std::string activity_id;
    std::string banner_id;
    std::string biz_info;

protected:
    void OnStart() override;

private:
    static constexpr char kProjectId[] = "3";
};

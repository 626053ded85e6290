#pragma once

#include "bridge/session/TreasureData.h"

/// Receives the host app's messages; docs/host-protocol.md lists them. A handler raises an `Error` for a message that
/// it cannot use, which the message call logs.
class NativeToVessa : public Component {
public:
    /// The host has named its type, and `GlobalSetting::AppHostType` holds it.
    static inline Event<> OnHaldAppHostType;

    // For the showroom.
    /// The collectibles of the venue, before it is loaded or redrawn.
    static inline Event<std::vector<Ref<TreasureData>>> OnTreasureList;
    /// The venue stays, and its stands are to show the list that came last.
    static inline Event<> OnTreasureRedraw;
    static inline Event<Ref<TreasureInfoData>> OnTreasureInfo;

    /// It is on the kept object "GameObject", the name by which the host addresses it.
    static NativeToVessa& Instance();
    void init();

    void n2u_set_host_type(std::string_view text);
    void n2u_Post_DeviceInformation(std::string_view json);
    void n2u_set_space_type(std::string_view text);
    void n2u_set_user_token(std::string_view token);
    void n2u_set_user_avatar(std::string_view url);
    void n2u_permission_result(std::string_view text);
    void n2u_loginout_back(std::string_view ignored);

    void n2u_setTreasureList(std::string_view json);
    void n2u_getTreasureListSuccess(std::string_view ignored);
    void n2u_getTreasureListFail(std::string_view ignored);
    void n2u_changeVenueStyle(std::string_view style);
    void n2u_chang_user_info(std::string_view json);

    void n2u_activity_share_success(std::string_view json);
    void n2u_showBigImageSuccess(std::string_view json);
    void n2u_pay_result();
    void n2u_close_player() {}

    // Sharing. The host gets the picture's path, and answers with `n2u_activity_share_success`.
    using PathHandler = Callback<void(const std::string&)>;
    /// Shares what the cameras see `delay` seconds from now.
    void DoShare(std::string activityUuid, std::string describe, int activityType, float delay, int activityId,
                 std::string title);
    /// Shares a ready-made picture, which is downloaded unless the cache has one of that name.
    void DoSharePoster(int activityId, std::string textrueUrl, std::string_view textureName, std::string describe,
                       std::string title);
    void ShareActivityImg(std::string activityUuid, int activityId, const std::string& path, std::string describe,
                          std::string title);
    /// Writes a JPG into the persistent data. `callback` is not called when that fails.
    Sequence CaptureScreenshot(float delay, PathHandler callback);
    std::int64_t GetTimeStampMilliSecond() const;

    static void Describe(Type<NativeToVessa>& type);
};

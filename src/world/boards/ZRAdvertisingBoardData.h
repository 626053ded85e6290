#pragma once

#include "engine/Vocabulary.h"

/// What one advertising board shows and links to. A stored record is shared and never changed. Scripts depend on the
/// spelling of the fields.
class ZRAdvertisingBoardData : public Shared {
public:
    // Values of `type` and `activityType`; any other shows nothing.
    static constexpr int kPicture = 1;
    static constexpr int kVideo = 2;

    int id = 0;
    int type = 0;
    std::string textrueUrl;
    std::string videoUrl;
    /// Part of the cached file's name, so a new version is downloaded anew.
    std::string verNum;
    int videoWidth = 0;
    int videoHeight = 0;

    // When a timed sub-board is on, as local date and time.
    std::optional<std::string> beginTime;
    std::optional<std::string> endTime;

    // What it shows instead while an activity runs; 0 for no activity.
    int activityId = 0;
    int activityType = 0;
    std::string activityTextrueUrl;
    std::string activityVideoUrl;
    std::string activityVerNum;
    int activityVideoWidth = 0;
    int activityVideoHeight = 0;

    /// 1 when its content changes with the date and with the activity's day.
    int everydayChange = 0;
    /// The everyday record for each day of the activity; 0 keeps the board's own content.
    std::vector<int> dayList;

    /// 0 for a board without a link.
    int backlinksType = 0;
    std::optional<std::string> backlinksValue;
    /// The kind of player that the host opens the stream with.
    int isVisable = 0;
    int isVideoStream = 0;
    std::optional<std::string> videoStreamUrl;

    static void Describe(Type<ZRAdvertisingBoardData>& type);
};

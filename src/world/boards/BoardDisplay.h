#pragma once

#include "streaming/downloads/MediaSlot.h"
#include "world/boards/ActivityFollower.h"
#include "world/boards/ZRAdvertisingBoardData.h"

namespace Vessa {
class VideoPlayer;
}

/// A flat object that shows the picture or the looping video of a board record, or its activity's while that runs.
/// Without a record it keeps what the scene gave it.
class BoardDisplay : public ActivityFollower {
public:
    /// Also begins the names of its cached files.
    int AdvertisingBoardId = 10001;
    /// Whether a picture scales the object to its own aspect.
    bool IsZoom = false;
    /// For taps on the board.
    std::string ActivityId;
    /// What it shows: the board's record, one of its timed sub-boards, or an everyday record.
    Ref<ZRAdvertisingBoardData> advertisingBoardData;

    /// Shows the record of exactly that id, if there is one.
    void SetAdvertisingBoardId(int id);
    void StartActivity(int id) override;
    void EndActivity(int id) override;
    void OnQuit();
    /// Asks the scripts, and shows the activity's content, the day's or the default one. Scripts depend on the
    /// spelling.
    void CheckActicvatyIsRuning();
    void EndWithVideoPlay(VideoPlayer& source);

    static void Describe(Type<BoardDisplay>& type);

protected:
    /// Shows the record, and follows the activities from now on.
    void Begin(int recordId);
    bool ShowsVideoRecord() const;

private:
    void ShowRecord(int recordId);
    void CheckEverydayChange();
    void ShowDefaultAdvertisingBoard();
    void ShowActivityAdvertisingBoard();
    void PlayVideo(const std::string& path);

    MediaSlot media_;
    Subscription quit_;
};

/// The usual board. It can also offer a live stream.
class GuangGaoTextrue : public BoardDisplay {
public:
    GuangGaoTextrue() { ActivityId = "1000"; }

    /// The tag that a picture tip gives the board's object.
    std::string tagName;
    /// The play button of a stream.
    Ref<SceneObject> btnObj;

    /// Takes the video player down before the scene goes.
    void ChangeScene();

    static void Describe(Type<GuangGaoTextrue>& type);

private:
    void OnStart() override;
    void OnDestroy() override;
    void RemoveVideoPlayer(std::string_view trace);
};

/// A board that shows another record in each venue style.
class MissSecenGuangGaoTextrue : public BoardDisplay {
public:
    static void Describe(Type<MissSecenGuangGaoTextrue>& type);

private:
    void OnStart() override;
    void OnDestroy() override;
};

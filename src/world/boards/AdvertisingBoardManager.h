#pragma once

#include "core/singleton/MonoSingleton.h"
#include "world/boards/BoardCatalog.h"

/// The boards' records, from the remote configuration and from the scripts; and the events by which the scripts tell
/// the world of their activities.
class AdvertisingBoardManager : public MonoSingleton<AdvertisingBoardManager>, public BoardCatalog {
public:
    using SubBoards = std::vector<Ref<ZRAdvertisingBoardData>>;

    /// A load has put all of its records in place.
    static inline Event<> OnLocalize;
    static inline Event<int> OnStartActivity;
    static inline Event<int> OnEndActivity;
    static inline Event<> OnVessaQuit;
    static inline Event<> OnChangeScene;

    AdvertisingBoardManager() : BoardCatalog(*this, Form::Main, OnLocalize) {}

    void Initialize() { LoadAdvertisingBoardXml(); }

    // Records from the scripts, whose `type` is 0 for a picture and 1 for a video. An id of 0 or less is ignored.
    /// The next load removes it.
    void AddAdveBoardData(int advId, int type, std::string url, std::string version, int everydayChange,
                          std::string_view aspectRadio, int backlinksType, std::optional<std::string> backlinksValue,
                          int isVisable, int isVideoStream, std::optional<std::string> videoStreamUrl);
    /// A timed sub-board. `index` counts from 1; one beyond the end appends.
    void AddSubAdvInfosData(int advId, int index, int type, std::string url, std::string version,
                            std::optional<std::string> beginTime, std::optional<std::string> endTime,
                            std::string_view aspectRadio, int backlinksType, std::optional<std::string> backlinksValue,
                            int isVisable, int isVideoStream, std::optional<std::string> videoStreamUrl);
    std::optional<SubBoards> GetSubAdvertisingBoard(int key) const;

    void StartActivityInvoke(int id);
    void EndActivityInvoke(int id);
    void OnQuitInvoke() { OnVessaQuit.Raise(); }
    void OnChangeSceneInvoke() { OnChangeScene.Raise(); }

    static void Describe(Type<AdvertisingBoardManager>& type);

private:
    void Init() override { Owner().KeepAcrossLoads(); }

    std::map<int, SubBoards> SubAdvInfosDic;
};

/// The records that a board's day list points at.
class AdvertisingBoardEverydayManager : public MonoSingleton<AdvertisingBoardEverydayManager>, public BoardCatalog {
public:
    static inline Event<> OnLocalize;

    AdvertisingBoardEverydayManager() : BoardCatalog(*this, Form::Everyday, OnLocalize) {}

    void Initialize() { LoadAdvertisingBoardXml(); }

    static void Describe(Type<AdvertisingBoardEverydayManager>& type);

private:
    void Init() override { Owner().KeepAcrossLoads(); }
};

/// The board whose life is traced in the log, and whose video player is always taken down.
inline constexpr int kLiveBoardId = 10013;

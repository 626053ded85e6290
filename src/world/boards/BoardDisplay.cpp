/*
 * Puts a board's picture or video on its object and switches it as activities start and end. Begin
 * subscribes to the events and shows the first record; ShowRecord swaps in the timed sub-board
 * that is due, if there is one, and then shows the default content. The shared state is
 * advertisingBoardData: the show methods read it, and both the sub-board check and the scripts'
 * day of an activity can replace it. The two classes at the end differ in the id they begin with
 * and in how they take the video player down.
 */
#include "world/boards/BoardDisplay.h"

#include <algorithm>

#include "bridge/session/PlayerManager.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "core/logging/Logger.h"
#include "engine/base/Text.h"
#include "engine/frame/Clock.h"
#include "engine/reflect/Type.h"
#include "engine/video/VideoPlayer.h"
#include "streaming/downloads/AsyncLoadRawImageSingleton.h"
#include "world/boards/AdvertisingBoardManager.h"

namespace {

using Board = ZRAdvertisingBoardData;

constexpr int kIdsPerVenueStyle = 1000;
// The scripts' answer when an activity has no day to show.
constexpr int kNoDay = -1;

/// "2023-05-01" or "2023/5/1", with "12:30" or "12:30:15" after a blank or a "T" if wanted; as Unix seconds.
std::optional<std::int64_t> ParseLocalTime(std::string_view text) {
    // "2023/5/1T12:30" becomes the date parts 2023, 5, 1 and the clock parts 12, 30. A date alone
    // gets the clock 0:0, which is midnight.
    const std::vector<std::string> halves = Split(ReplaceAll(Trim(text), "T", " "), ' ');
    std::vector<std::string> parts = Split(ReplaceAll(halves.front(), "/", "-"), '-');
    const std::vector<std::string> clock = Split(halves.size() > 1 ? halves[1] : "0:0", ':');
    // These counts keep the total at six or less, three for the date and at most three for the
    // clock, so the loop below stays inside its arrays.
    if (halves.size() > 2 || parts.size() != 3 || clock.size() < 2 || clock.size() > 3) return std::nullopt;
    parts.insert(parts.end(), clock.begin(), clock.end());
    // Adds the seconds when the text has none.
    parts.resize(6, "0");

    constexpr std::pair<int, int> kRanges[] = {{1, 9999}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 59}};
    int values[6];
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // -1 lies below every range, so a part that is no number fails the same test as one out of
        // range.
        values[i] = ParseInt(parts[i]).value_or(-1);
        if (values[i] < kRanges[i].first || values[i] > kRanges[i].second) return std::nullopt;
    }
    const std::int64_t seconds =
        DateTime{values[0], values[1], values[2], values[3], values[4], values[5]}.ToUnixSeconds();
    // The ranges let 31 April through. It comes back from the conversion as another day of the
    // month, and so the mismatch gives it away.
    const bool dayExists = DateTime::FromUnixSeconds(seconds).day == values[2];
    return dayExists ? std::optional(seconds) : std::nullopt;
}

bool IsOnNow(const Board& subBoard) {
    const std::string from = subBoard.beginTime.value_or("");
    const std::string to = subBoard.endTime.value_or("");
    const auto begin = ParseLocalTime(from);
    const auto end = ParseLocalTime(to);
    // The end is exclusive: of two periods that meet at 12:00, only the later one is on at 12:00.
    if (begin && end) return *begin <= Clock::UnixSeconds() && Clock::UnixSeconds() < *end;
    // Reached when either end cannot be read. The sub-board then counts as off, and the search
    // goes on with the next.
    Log::Error(Format("A sub-board of {0} is skipped: \"{1}\" to \"{2}\" is no period", subBoard.id, from, to));
    return false;
}

}  // namespace

// Subscribes before looking for the record, so the board hears of activities even if there is no
// record for its id yet.
void BoardDisplay::Begin(int recordId) {
    FollowActivities();
    quit_ = AdvertisingBoardManager::OnVessaQuit.Subscribe({this, [this] { OnQuit(); }});
    ShowRecord(recordId);
}

void BoardDisplay::SetAdvertisingBoardId(int id) {
    // The new id is stored before the record is shown, because the media names are built from it.
    // Setting the same id again does nothing.
    if (std::exchange(AdvertisingBoardId, id) != id) ShowRecord(id);
}

void BoardDisplay::ShowRecord(int recordId) {
    const Ref<Board> record = AdvertisingBoardManager::Instance().GetAdvertisingBoard(recordId);
    // An unknown id leaves the former record and its content in place.
    if (!record) return;
    advertisingBoardData = record;
    CheckEverydayChange();
    ShowDefaultAdvertisingBoard();
}

void BoardDisplay::CheckEverydayChange() {
    // Only a record whose everydayChange is 1 has its sub-boards considered.
    if (advertisingBoardData->everydayChange != 1) return;
    const auto subBoards = AdvertisingBoardManager::Instance().GetSubAdvertisingBoard(advertisingBoardData->id);
    if (!subBoards) return;
    const auto current =
        std::ranges::find_if(*subBoards, [](const Ref<Board>& subBoard) { return IsOnNow(*subBoard); });
    // The first sub-board in list order whose period holds the present time wins, so order decides
    // between overlapping periods. If none is on, the main record stays.
    if (current != subBoards->end()) advertisingBoardData = *current;
}

bool BoardDisplay::ShowsVideoRecord() const {
    return advertisingBoardData && advertisingBoardData->type == Board::kVideo;
}

void BoardDisplay::ShowDefaultAdvertisingBoard() {
    const Ref<Board> board = advertisingBoardData;
    if (!board) return;
    // The version is part of the name, so a record with a changed version asks for its media under
    // another name.
    const std::string name = ToText(AdvertisingBoardId) + board->verNum;
    if (board->type == Board::kPicture) {
        media_.ShowPicture(Owner(), board->textrueUrl, name,
                           IsZoom ? MediaSlot::Fit::ScaleToPicture : MediaSlot::Fit::KeepScale);
    } else if (board->type == Board::kVideo) {
        // The callback holds on to its own record, since advertisingBoardData may point to another
        // by the time the path arrives. The size thus belongs to the video that was asked for.
        media_.FetchVideo(Owner(), board->videoUrl, name, [this, board](const std::string& path) {
            // Without a usable size the quad keeps the scale it has.
            if (board->videoWidth > 0 && board->videoHeight > 0) {
                GetTransform().SetLocalScale(QuadScaleOf(board->videoWidth, board->videoHeight));
            }
            PlayVideo(path);
        });
    }
}

void BoardDisplay::ShowActivityAdvertisingBoard() {
    const Ref<Board> board = advertisingBoardData;
    if (!board) return;
    const std::string name = Format("{0}{1}{2}", AdvertisingBoardId, board->activityId, board->activityVerNum);
    if (board->activityType == Board::kPicture) {
        // An activity's picture sets the scale whatever IsZoom says.
        media_.ShowPicture(Owner(), board->activityTextrueUrl, name, MediaSlot::Fit::ScaleToPicture);
    } else if (board->activityType == Board::kVideo) {
        media_.FetchVideo(Owner(), board->activityVideoUrl, name, [this](const std::string& path) { PlayVideo(path); });
    }
}

void BoardDisplay::PlayVideo(const std::string& path) {
    // The player is added with the first video and reused for later ones, so it is stopped before
    // it gets a new address.
    VideoPlayer& player = *Owner().GetOrAddComponent<VideoPlayer>();
    player.Stop();
    player.SetUrl(path);
    player.looping = true;
    player.playOnEnable = true;
    player.Prepare();
    player.Play();
}

void BoardDisplay::StartActivity(int id) {
    // The event reaches every board; those with another activity ignore it.
    if (advertisingBoardData && id == advertisingBoardData->activityId) ShowActivityAdvertisingBoard();
}

void BoardDisplay::EndActivity(int id) {
    if (!advertisingBoardData || id != advertisingBoardData->activityId) return;
    // Stopped first, because the default content may be a picture, which does not go through the
    // player.
    Owner().GetOrAddComponent<VideoPlayer>()->Stop();
    ShowDefaultAdvertisingBoard();
}

void BoardDisplay::OnQuit() {
    // Only a board with a video record or an activity goes on to look for a player; an activityId
    // of 0 means that it has no activity.
    if (!advertisingBoardData || (!ShowsVideoRecord() && advertisingBoardData->activityId == 0)) return;
    if (const auto player = GetComponent<VideoPlayer>()) player->Stop();
}

void BoardDisplay::EndWithVideoPlay(VideoPlayer& source) {
    source.Stop();
}

void BoardDisplay::CheckActicvatyIsRuning() {
    // A reference of its own keeps this record and its dayList alive while advertisingBoardData is
    // replaced below.
    const Ref<Board> board = advertisingBoardData;
    if (!board) return;
    const bool isRunning = IsActivityRunning(board->activityId);
    Logger::Log(Format("CheckActicvatyIsRuning========{0}", isRunning));
    if (!isRunning) return ShowDefaultAdvertisingBoard();
    // An activity without a daily change has one content for its whole run.
    if (board->everydayChange != 1) return ShowActivityAdvertisingBoard();

    const int day = GameLogic::EntityTriggerManager::Instance().m_LuaGetActivityTheDay.CallOrFail(board->activityId, 0);
    // Whatever is on show stays.
    if (day == kNoDay) return;
    // The day is a position in dayList: for a list that begins 501, 502, 503, day 2 picks record
    // 503 from the everyday manager. A day outside the list, or an entry of 0, keeps the present
    // record, whose default content is then shown.
    if (day >= 0 && day < std::ssize(board->dayList) && board->dayList[day] != 0) {
        advertisingBoardData = AdvertisingBoardEverydayManager::Instance().GetAdvertisingBoard(board->dayList[day]);
    }
    ShowDefaultAdvertisingBoard();
}

void BoardDisplay::Describe(Type<BoardDisplay>& type) {
    type.Field("AdvertisingBoardId", &BoardDisplay::AdvertisingBoardId, Stored | Script)
        .Field("IsZoom", &BoardDisplay::IsZoom, Stored | Script)
        .Field("ActivityId", &BoardDisplay::ActivityId, Stored | Script)
        .Field("advertisingBoardData", &BoardDisplay::advertisingBoardData)
        .Method("SetAdvertisingBoardId", &BoardDisplay::SetAdvertisingBoardId, Script | Message)
        .Method("StartActivity", &BoardDisplay::StartActivity, Script | Message)
        .Method("EndActivity", &BoardDisplay::EndActivity, Script | Message)
        .Method("OnQuit", &BoardDisplay::OnQuit, Script | Message)
        .Method("CheckActicvatyIsRuning", &BoardDisplay::CheckActicvatyIsRuning, Script | Message)
        .Method("EndWithVideoPlay", &BoardDisplay::EndWithVideoPlay);
}

void GuangGaoTextrue::OnStart() {
    // Has to come first, as it sets the record that the test below reads. That may already be a
    // sub-board, and its stream settings then count.
    Begin(AdvertisingBoardId);
    const Ref<Board> board = advertisingBoardData;
    // The button appears only if the record is marked as a stream, names an address for it, and a
    // button has been assigned.
    if (board && board->isVideoStream == 1 && !board->videoStreamUrl.value_or("").empty() && btnObj) {
        btnObj->SetActive(true);
        Owner().SetTag("OpenPlayer");
    }
}

void GuangGaoTextrue::ChangeScene() {
    RemoveVideoPlayer("ChangeScene  AdvertisingBoardId==100013======");
}

void GuangGaoTextrue::OnDestroy() {
    // A board that has no record is left alone here, whereas ChangeScene goes straight to the
    // removal.
    if (advertisingBoardData) RemoveVideoPlayer("OnDestroy  AdvertisingBoardId==100013======");
}

void GuangGaoTextrue::RemoveVideoPlayer(std::string_view trace) {
    // The live board passes whatever its record's type is; any other board needs a video record.
    if (!ShowsVideoRecord() && AdvertisingBoardId != kLiveBoardId) return;
    Logger::Log(trace);
    const auto player = GetComponent<VideoPlayer>();
    if (!player) return;
    player->Stop();
    // The component itself goes, not just its playback.
    Destroy(player);
    Logger::Log(Format("{0}2", trace));
}

void GuangGaoTextrue::Describe(Type<GuangGaoTextrue>& type) {
    type.Field("tagName", &GuangGaoTextrue::tagName, Stored | Script)
        .Field("btnObj", &GuangGaoTextrue::btnObj, Stored | Script)
        .Method("ChangeScene", &GuangGaoTextrue::ChangeScene, Script | Message);
}

void MissSecenGuangGaoTextrue::OnStart() {
    // Each venue style has its own block of a thousand ids: board 15 in style 2 begins with record
    // 2015. AdvertisingBoardId itself keeps the 15.
    Begin(AdvertisingBoardId + kIdsPerVenueStyle * PlayerManager::Instance().GetStyleNo());
}

void MissSecenGuangGaoTextrue::OnDestroy() {
    const auto player = GetComponent<VideoPlayer>();
    // Stops the player but leaves the component, and does so only while the current record is a
    // video.
    if (player && ShowsVideoRecord()) player->Stop();
}

void MissSecenGuangGaoTextrue::Describe(Type<MissSecenGuangGaoTextrue>& type) {
    type.Exposed();
}

// The activity programme of `SoundController`.
#include <algorithm>

#include "core/logging/Logger.h"
#include "engine/audio/AudioDownload.h"
#include "engine/frame/DateText.h"
#include "world/sound/SoundController.h"
#include "world/sound/ZRBoomDataManager.h"

namespace {

using Common::Activity::ZRBoomDataManager;

constexpr float kRetrySeconds = 3;

}  // namespace

// Stopping comes first because it empties the schedule and zeroes both ids; the fresh schedule
// then arrives and `currentPlayId` is set after it. The clip begins at second 0, at once if it is
// held and otherwise when its download ends.
void SoundController::StartPlayActivityAudioClip(int id) {
    Log::Info(Format("StartPlayActivityAudioClip{0}", id));
    StopActivityClip();
    AfterSchedule([this, id] {
        currentPlayId = id;
        PlayOrDownload(0);
    });
}

void SoundController::SetAduioIdFromCurrentTime(double timeSpan) {
    AfterSchedule([this, timeSpan] { JoinProgramme(timeSpan); });
}

// Raising the counter makes a schedule request that is still under way harmless: its callback
// finds another number and does nothing.
void SoundController::StopActivityClip() {
    ++programmeStops_;
    ClearPreviousClip(true);
    StopAllSequences();
    StopSequence(retry_);
}

// Runs `action` once the schedule has arrived, unless the programme was stopped meanwhile. With
// the counter at 1 a request remembers 1; a stop raises it to 2, and the late arrival is dropped.
// If the schedule's download fails, `action` never runs.
void SoundController::AfterSchedule(std::function<void()> action) {
    ZRBoomDataManager::Instance().Initialize({this, [this, action = std::move(action), stops = programmeStops_] {
                                                  if (stops == programmeStops_) action();
                                              }});
}

// Keeps the start as Unix seconds. A time that can't be parsed adds no entry, and a known id gets
// the new start.
void SoundController::AddTimeSpan(int id, std::string_view time) {
    if (const std::optional<DateTime> start = ParseDateTime(time)) {
        allTimeSpansDic[id] = static_cast<double>(start->ToUnixSeconds());
    }
}

// Looks for the first clip that starts after `time`; the one with the id before it is playing now.
// With starts 1000, 1300 and 1600 for ids 1 to 3, time 1450 finds id 3, so clip 2 plays from
// second 150. This relies on consecutive ids whose starts rise. A time before the first start, or
// a gap in the ids, is logged and nothing plays.
void SoundController::JoinProgramme(double time) {
    const auto next = std::ranges::find_if(allTimeSpansDic, [&](const auto& entry) { return entry.second > time; });
    if (next == allTimeSpansDic.end()) return;
    if (next->first == 1) return Logger::LogError("配置的音乐开始时间 和 服务器中的活动开始时间不一致");
    const auto current = allTimeSpansDic.find(next->first - 1);
    if (current == allTimeSpansDic.end()) return Log::Error(Format("key<{0}> not find", next->first - 1));

    currentPlayId = current->first;
    // Subtract as doubles and narrow afterwards: a float near today's Unix time can only step by
    // 128 seconds.
    const auto offset = static_cast<float>(time - current->second);
    if (Downloaded(currentPlayId)) Log::Info(Format("现在要播放第{0}个音频，的第{1}秒", currentPlayId, offset));
    PlayOrDownload(offset);
}

// The old end timer has to go first, or it would advance the programme in the middle of the new
// clip.
void SoundController::PlayOrDownload(float offset) {
    StopSequence(clipEnd_);
    ClearPreviousClip(false);
    if (Downloaded(currentPlayId)) {
        PlayEventAudio(currentPlayId, offset);
    } else {
        LoadAduioClipFromCDN(currentPlayId, offset);
    }
}

// Ids run from 1 to the number of scheduled clips, so a request past the last clip ends here, as
// does one for a clip before the latest requested.
void SoundController::LoadAduioClipFromCDN(int id, float clipTime) {
    if (id < currentloadId || id > std::ssize(allTimeSpansDic)) return;
    // Stored before the next check on purpose: a download that is already running for this clip
    // carries on, but will start playing at the new offset.
    downloadOffset_ = clipTime;
    if (id == currentloadId && download_ && !download_->IsDone()) return;
    currentloadId = id;
    StopSequence(retry_);
    StopSequence(download_);
    download_ = StartSequence(DownloadActivityClip(id));
}

Sequence SoundController::DownloadActivityClip(int id) {
    const std::optional<std::string> url = ZRBoomDataManager::Instance().GetClipUrl(id);
    if (!url) co_return;
    AudioDownload download;
    co_await download.Fetch(*url);

    isNetWorkError = !download.clip;
    if (isNetWorkError) {
        Log::Info(Format("第{0}个音频加载失败  webRequest.error{1}", id, download.error));
        LoadAduioClipFromCDNWait();
    } else if (eventClipDic.try_emplace(id, download.clip).second && eventClipDic.size() == 1) {
        PlayEventAudio(id, downloadOffset_);
    }
}

// Waits before trying again and replaces a retry that is already pending, so that no more than one
// is due.
void SoundController::LoadAduioClipFromCDNWait() {
    StopSequence(retry_);
    retry_ = RunAfter(kRetrySeconds, [this] { LoadAduioClipFromCDNGoOn(); });
}

// A full clear sets `currentloadId` to 0, which leaves nothing to retry.
void SoundController::LoadAduioClipFromCDNGoOn() {
    if (currentloadId > 0) LoadAduioClipFromCDN(currentloadId, 0);
}

// Without `isAll`, destroys the clips below `currentPlayId`: with 4, 5 and 6 held and 5 current, 4
// goes. With it, the ids and the schedule go too, so the schedule must be fetched again before the
// programme can be joined.
void SoundController::ClearPreviousClip(bool isAll) {
    const auto kept = isAll ? eventClipDic.end() : eventClipDic.lower_bound(currentPlayId);
    for (auto entry = eventClipDic.begin(); entry != kept; ++entry) Destroy(entry->second);
    eventClipDic.erase(eventClipDic.begin(), kept);
    if (!isAll) return;
    currentloadId = 0;
    currentPlayId = 0;
    allTimeSpansDic.clear();
}

Ref<AudioClip> SoundController::Downloaded(int id) const {
    const auto found = eventClipDic.find(id);
    return found == eventClipDic.end() ? nullptr : found->second;
}

// The clip must be held already, as its length is read below. Asking for the following clip now
// gives it this clip's playing time to arrive. The end timer covers what is left: a clip of 200
// seconds entered at 150 ends after 50.
void SoundController::PlayEventAudio(int id, float offset) {
    const Ref<AudioClip> clip = Downloaded(id);
    currentPlayId = id;
    if (!Downloaded(id + 1)) LoadAduioClipFromCDN(id + 1, 0);
    StartMusic(clip);
    musicAudioSource->SetPlayTime(offset);
    StopSequence(clipEnd_);
    clipEnd_ = StartSequence(AwaitClipEnd(clip->Length() - offset));
}

Sequence SoundController::AwaitClipEnd(float seconds) {
    co_await Seconds(seconds);
    PlayNextAudio();
}

// After a failed download the pending retry brings the missing clip. Clearing the older clips here
// lets it arrive as the sole one held, which is what makes `DownloadActivityClip` start it.
void SoundController::PlayNextAudio() {
    ++currentPlayId;
    if (isNetWorkError && !Downloaded(currentPlayId)) {
        ClearPreviousClip(false);  // The retry is under way.
    } else {
        PlayOrDownload(0);
    }
}

/*
 * Adds up the lengths of numbered clips, from a start time on, and writes the resulting end times
 * to a text file. OnStart parses the start and initializes the clip manager, whose callback starts
 * MeasureClips. That sequence downloads one clip at a time and writes the file only after the
 * last.
 */
#include "world/sound/InputSoundDataConfig.h"

#include "engine/audio/AudioDownload.h"
#include "engine/frame/DateText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Type.h"
#include "world/sound/ZRBoomDataManager.h"

using Common::Activity::ZRBoomDataManager;

void InputSoundDataConfig::OnStart() {
    double start = 0;
    if (const std::optional<DateTime> target = ParseDateTime(targetTime)) {
        // Text that does not parse leaves the start at 0, so the times then count from 1970.
        start = static_cast<double>(target->ToUnixSeconds());
        Log::Info(Format("目标{0}   时间戳为========={1}", targetTime, start));
    }
    Log::Info("当前时间为=========" + FormatDateTime(Clock::LocalNow()));
    ZRBoomDataManager::Instance().Initialize({this, [this, start] { StartSequence(MeasureClips(start)); }});
}

Sequence InputSoundDataConfig::MeasureClips(double time) {
    std::string endTimes;
    for (int id = 1; id <= clipCount; ++id) {
        const std::optional<std::string> url = ZRBoomDataManager::Instance().GetClipUrl(id);
        // A missing address or a failed download ends the run before the file is touched, so no
        // partial list is written.
        if (!url) co_return;
        AudioDownload download;
        co_await download.Fetch(*url);
        if (!download.clip) {
            Log::Info(Format("第{0}个音频加载失败  webRequest.error{1}", id, download.error));
            co_return;
        }
        Log::Info(Format("第{0}个音频的长度为{1}", id, download.clip->Length()));
        // The sum keeps its fractions and only the printed time is cut to whole seconds, so
        // rounding does not build up: clips of 90.6 and 30.6 seconds end 90 and 121 seconds after
        // the start, not 120.
        time += download.clip->Length();
        const std::string end = FormatDateTime(DateTime::FromUnixSeconds(static_cast<std::int64_t>(time)));
        Log::Info(end);
        endTimes += end + '\n';
    }
    const std::string folder = outputFolder.empty() ? Application::persistentDataPath : outputFolder;
    Files::CreateFolder(folder);
    Files::Replace(folder + "/AudioTimeSpans.txt", endTimes);
}

void InputSoundDataConfig::Describe(Type<InputSoundDataConfig>& type) {
    type.Field("targetTime", &InputSoundDataConfig::targetTime, Stored)
        .Field("clipCount", &InputSoundDataConfig::clipCount, Stored)
        .Field("outputFolder", &InputSoundDataConfig::outputFolder, Stored);
}

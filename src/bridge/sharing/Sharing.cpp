// The sharing side of the host-message receiver: a screenshot or a poster becomes a file, and the host gets its path.

#include "bridge/host/NativeToVessa.h"
#include "bridge/host/VessaToNative.h"
#include "bridge/session/PlayerManager.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "core/logging/Logger.h"
#include "engine/data/Json.h"
#include "engine/frame/Clock.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/RenderTexture.h"
#include "engine/window/Screen.h"
#include "localization/LocalizationManager.h"
#include "streaming/downloads/AsyncDownSingleton.h"
#include "streaming/downloads/DownloadCache.h"

namespace {

// What the host is told about a share, apart from the picture's path, which is known only once the
// file exists.
struct Share {
    std::string activityUuid;
    std::string describe;
    int activityType = 0;
    int activityId = 0;
    std::string title;

    void Send(const std::string& cover) const {
        // The path goes out as "cover". The description and the title travel as "shareDescribe"
        // and "shareTitle", so renaming a field here does not change the message.
        VessaToNative::Instance().ShareImage(Json::Object({{"cover", cover},
                                                           {"activityUuid", activityUuid},
                                                           {"shareDescribe", describe},
                                                           {"activityType", activityType},
                                                           {"activityId", activityId},
                                                           {"shareTitle", title}})
                                                 .Dump());
    }
};

/// In a venue of this style, a photo counts for the activity while that runs.
struct VenueActivity {
    // The order of the fields matters, as the table below fills them by position.
    int style;
    int id;
    std::string_view uuid;
    // String-table ids.
    int describe;
    std::optional<int> title;
};
// The row for style 13 has no title, so the caller's title stays. The row for style 11 replaces
// the description with text 810043 and the title with text 810042.
constexpr VenueActivity kVenueActivities[] = {{13, 100024, "music", 810041}, {11, 100027, "menglong", 810043, 810042}};

void CountForVenueActivity(Share& share) {
    for (const VenueActivity& activity : kVenueActivities) {
        // The style is compared first, so scripts are asked only about an activity that belongs to
        // the present venue.
        if (activity.style != PlayerManager::Instance().GetStyleNo()) continue;
        const bool isRunning =
            GameLogic::EntityTriggerManager::Instance().m_LuaIsActivityRunning.CallOrFail(activity.id);
        Logger::Log(Format("DoShare CheckActicvatyIsRuning= {0}======={1}", activity.id, isRunning));
        if (!isRunning) continue;
        auto& texts = Common::Language::LocalizationManager::Instance();
        // Replaces the caller's id, uuid and description. The activity type stays as the caller
        // gave it.
        share.activityId = activity.id;
        share.activityUuid = activity.uuid;
        share.describe = texts.GetString(activity.describe);
        if (activity.title) share.title = texts.GetString(*activity.title);
    }
}

/// What the cameras show on the screen, stacked as they are there, without the overlay canvases.
Picture DrawCameras() {
    constexpr int kDepthBits = 24;
    // As large as the screen, so that the picture has the screen's pixel size and shape.
    const auto target = New<RenderTexture>(Screen::Width(), Screen::Height(), kDepthBits);
    RenderPipeline::DrawCameras(target);
    return target->Read();
}

}  // namespace

void NativeToVessa::DoShare(std::string activityUuid, std::string describe, int activityType, float delay,
                            int activityId, std::string title) {
    Share share{std::move(activityUuid), std::move(describe), activityType, activityId, std::move(title)};
    // Decided at the time of the call, before the delay. An activity that ends while the capture
    // waits is still counted.
    CountForVenueActivity(share);
    // The callback holds its own copy of `share`, because the capture finishes after this method
    // has returned.
    StartSequence(CaptureScreenshot(delay, [share](const std::string& path) { share.Send(path); }));
}

void NativeToVessa::DoSharePoster(int activityId, std::string textrueUrl, std::string_view textureName,
                                  std::string describe, std::string title) {
    Logger::Log("-----------  DoSharePoster --------------" + textrueUrl);
    const std::optional<std::string> path = DownloadCachePath(textureName);
    // Without a cache path for the name nothing is downloaded, and the host gets no message.
    if (!path) return;
    // The id and the texts are copied, since the download ends after this call. The uuid sent is
    // the activity id as text, so 42 goes out as "42".
    const PathHandler share(this, [=, this](const std::string& file) {
        ShareActivityImg(ToText(activityId), activityId, file, describe, title);
    });
    AsyncDownSingleton::Instance().EnterLoadingQueue(
        New<AsyncHttpPackage>(textrueUrl, *path, AsyncHttpPackage::kData, share));
}

void NativeToVessa::ShareActivityImg(std::string activityUuid, int activityId, const std::string& path,
                                     std::string describe, std::string title) {
    // A poster is sent with activity type 0.
    Share{std::move(activityUuid), std::move(describe), 0, activityId, std::move(title)}.Send(path);
}

Sequence NativeToVessa::CaptureScreenshot(float delay, PathHandler callback) {
    // A delay of 0 skips the wait altogether, so the capture falls at the end of the current
    // frame.
    if (delay != 0) co_await Seconds(delay);
    // The cameras are drawn again into a texture of their own at this point, after the frame's
    // updates are done.
    co_await EndOfFrame();
    const Bytes file = DrawCameras().EncodeJpg();
    // Named by the time in milliseconds, so captures taken at different times get files of their
    // own.
    const std::string path = Format("{0}/{1}.jpg", Application::persistentDataPath, GetTimeStampMilliSecond());
    Files::Replace(path, file);
    // Called after the write, since the path goes straight to the host.
    callback(path);
    co_await NextFrame();
}

// Needs 64 bits: the milliseconds since 1970 are far beyond what 32 bits can hold.
std::int64_t NativeToVessa::GetTimeStampMilliSecond() const {
    return Clock::UnixMilliseconds();
}

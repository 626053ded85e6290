/*
 * Connects one quad to the download queue and the picture loader. Each new request first cancels
 * the previous one, then enters a package whose callback is tied to a fresh owner object. Dropping
 * that owner silences a download that is still under way, and stopping the stored run ends a
 * picture that is already being loaded from disk.
 */
#include "streaming/downloads/MediaSlot.h"

#include "engine/video/VideoPlayer.h"
#include "streaming/downloads/AsyncLoadRawImageSingleton.h"
#include "streaming/downloads/DownloadCache.h"

void MediaSlot::ShowPicture(SceneObject& quad, const std::string& url, std::string_view name, Fit fit, int fileType) {
    // The raw reference to `quad` is used only after `Fetch` has found the object still there, and
    // `this` only while `request_` lives, which the destructor ends.
    Fetch(quad, url, DownloadCachePath(name), fileType, [this, &quad, fit](const std::string& path) {
        // A video would hide the picture if it played on, or took up again when the quad is next activated.
        if (const auto player = quad.GetComponent<VideoPlayer>()) {
            player->Stop();
            player->playOnEnable = false;
        }
        auto& loader = AsyncLoadRawImageSingleton::Instacne();
        loading_ = fit == Fit::ScaleToPicture ? loader.LoadQuadImage1(quad, path) : loader.LoadQuadImage2(quad, path);
    });
}

void MediaSlot::FetchVideo(SceneObject& quad, const std::string& url, std::string_view name,
                           std::function<void(const std::string&)> ready) {
    Fetch(quad, url, DownloadCachePath(name, ".mp4"), AsyncHttpPackage::kVideo, std::move(ready));
}

void MediaSlot::Cancel() {
    request_ = nullptr;
    Component::StopSequence(std::exchange(loading_, nullptr));
}

void MediaSlot::Fetch(SceneObject& quad, const std::string& url, const std::optional<std::string>& path, int fileType,
                      std::function<void(const std::string&)> ready) {
    // Comes before the path is checked, so a request with an unusable name still ends the one
    // before it.
    Cancel();
    if (!path) return;
    // A new owner for each request is what tells them apart: replacing it cuts off the older
    // callback, although the older download runs on.
    request_ = New<Shared>();
    const auto deliver = [target = Ref(&quad), ready = std::move(ready)](const std::string& file) {
        if (target) ready(file);
    };
    AsyncDownSingleton::Instance().EnterLoadingQueue(
        New<AsyncHttpPackage>(url, *path, fileType, Callback<void(const std::string&)>(request_.Get(), deliver)));
}

/*
 * Turns queued packages into files on disk and tells their callbacks. Each frame the component
 * takes at most one package from the front of its list: a file that exists is reported at once,
 * otherwise a sequence downloads it and reports on success. Both kinds of queued download and the
 * direct one share a single coroutine, which differs only in the options it is given. Head
 * pictures take a separate path that never touches the disk.
 */
#include "streaming/downloads/AsyncDownSingleton.h"

#include <algorithm>

#include "core/settings/StaticHelper.h"
#include "core/singleton/GameObjectSingle.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "streaming/downloads/PictureDecoding.h"

namespace {

/// Others wait for a configuration file, the launch among them.
constexpr float kFileStallSeconds = 10;

// The package is taken by value, so the coroutine keeps it alive across the wait even when nobody
// else holds it.
Sequence Download(Ref<AsyncHttpPackage> package, HttpOptions options) {
    // Read before `options` is moved into the request below. With no `saveTo` the body stays in
    // memory and has to be written here; otherwise the request itself saves it.
    const bool intoMemory = options.saveTo.empty();
    const Ref<HttpRequest> request = HttpRequest::Get(package->Url, std::move(options));
    co_await request;
    if (!request->Succeeded()) {
        package->Error = request->ErrorText();
        // An address without a server, for want of a content server, which the log has said once.
        if (!package->Url.starts_with('/')) Log::Info(Format("{0}: {1}", package->Url, package->Error));
        co_return;
    }
    if (intoMemory) {
        Log::Info("下载完成");
        AsyncDownSingleton::CreateFile(package->LocalFolder, request->Body());
    }
    package->DownLoaded(package->LocalFolder);
}

Sequence AsyncDownData(const Ref<AsyncHttpPackage>& package) {
    return Download(package, {});
}

Sequence AsyncDownVideoData(const Ref<AsyncHttpPackage>& package) {
    return Download(package, {.saveTo = package->LocalFolder});
}

Sequence DownSprite(Ref<SceneObject> object, std::string url) {
    const Ref<HttpRequest> request = HttpRequest::Get(std::move(url));
    co_await request;
    if (!request->Succeeded()) co_return;
    // The lambda may capture by reference because `object` lives in this coroutine's frame, which
    // waits below until the decoding has ended. The object is tested only then, as it may have
    // gone during the download.
    Sequence showing = DecodePicture(request->TakeBody(), [&](const Ref<Texture2D>& texture) {
        if (object) object->GetComponent<Image>()->SetSprite(Sprite::Create(texture));
    });
    co_await std::move(showing);
}

}  // namespace

AsyncDownSingleton& AsyncDownSingleton::Instance() {
    if (!_instance) _instance = GameObjectSingle::GetGameObject("AsyncSingleton")->AddComponent<AsyncDownSingleton>();
    return *_instance;
}

void AsyncDownSingleton::EnterLoadingQueue(const Ref<AsyncHttpPackage>& package) {
    // Only packages that still wait count as duplicates. One that has been taken off the list can
    // be entered again, and an empty reference is ignored.
    if (package && std::ranges::find(listPackage, package) == listPackage.end()) listPackage.push_back(package);
}

Sequence AsyncDownSingleton::AsyncDownFile(Ref<AsyncHttpPackage> package) {
    const HttpOptions options{.stallTimeout = kFileStallSeconds};
    if (package) co_await Download(package, options);
}

void AsyncDownSingleton::DownHeadSprite(const Ref<SceneObject>& object, std::string url) {
    StartSequence(DownSprite(object, std::move(url)));
}

void AsyncDownSingleton::InitPath() {
    Files::CreateFolder(StaticHelper::folderPath());
}

void AsyncDownSingleton::CreateFile(const std::string& path, ByteSpan bytes) {
    Files::Replace(path, bytes);
    Log::Info("CreateFile");
}

void AsyncDownSingleton::OnFrame() {
    if (listPackage.empty()) return;
    const Ref<AsyncHttpPackage> package = listPackage.front();
    // Taken off before anything can call back, so a callback that enters the same package again is
    // not turned away as a duplicate.
    listPackage.pop_front();
    InitPath();
    if (Files::Exists(package->LocalFolder)) {
        package->DownLoaded(package->LocalFolder);
    } else if (package->FileType == AsyncHttpPackage::kVideo) {
        // A video is saved by the request straight to its file, which spares holding it whole in
        // memory; data goes through memory and `CreateFile`.
        StartSequence(AsyncDownVideoData(package));
    } else if (package->FileType == AsyncHttpPackage::kData) {
        StartSequence(AsyncDownData(package));
    }
}

/*
 * Puts local files on scene objects through sequences that run on this component. A picture is
 * read through a file request, decoded away from the main thread and set as the main texture of
 * the object's own material. A video only has its file tested here and is then left to the
 * object's video player. Both check the object again after waiting, since it may be gone by then.
 */
#include "streaming/downloads/AsyncLoadRawImageSingleton.h"

#include "core/singleton/GameObjectSingle.h"
#include "engine/assets/Stream.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Renderer.h"
#include "engine/video/VideoPlayer.h"
#include "streaming/downloads/PictureDecoding.h"

namespace {

Sequence LoadImage(Ref<SceneObject> target, std::string path, bool fitAspect) {
    const Ref<HttpRequest> request = HttpRequest::Get("file://" + path, {.allowLocalFiles = true});
    co_await request;
    if (request->IsNetworkError()) {
        Log::Info("webRequest.error" + request->ErrorText());
        co_return;
    }
    // `target` and `fitAspect` are captured by reference; they stay valid because this frame waits
    // for `showing` to end.
    Sequence showing = DecodePicture(request->TakeBody(), [&](const Ref<Texture2D>& texture) {
        if (!target) return;
        if (fitAspect) target->GetTransform().SetLocalScale(QuadScaleOf(texture->Size().x, texture->Size().y));
        target->GetComponent<Renderer>()->OwnMaterial()->SetMainTexture(texture);
    });
    co_await std::move(showing);
}

Sequence LoadVoide(Ref<SceneObject> target, std::string path) {
    co_await NextFrame();
    try {
        // Opened only to learn whether the file can be read. The stream closes at the end of the
        // `try` block, before the player is given the path.
        const FileStream readable(path);
    } catch (const Error& error) {
        Log::Info(Format("LoadVoide  webRequest.error{0}", error.what()));
        co_return;
    }
    if (!target) co_return;
    const Ref<VideoPlayer> player = target->GetOrAddComponent<VideoPlayer>();
    player->SetUrl(path);
    player->Prepare();
    player->Play();
}

}  // namespace

Vector3 QuadScaleOf(float width, float height) {
    // A picture of 1920 by 1080 gives {1, 1, 0.5625}, one of 1080 by 1920 gives {0.5625, 1, 1},
    // and a square one stays at 1 throughout.
    return width < height ? Vector3{width / height, 1, 1} : Vector3{1, 1, height / width};
}

AsyncLoadRawImageSingleton& AsyncLoadRawImageSingleton::Instacne() {
    if (!_instance) {
        _instance =
            GameObjectSingle::GetGameObject("AsyncLoadRawImageSingleton")->AddComponent<AsyncLoadRawImageSingleton>();
    }
    return *_instance;
}

Ref<SequenceRun> AsyncLoadRawImageSingleton::LoadQuadImage1(const Ref<SceneObject>& rawImage, std::string path) {
    // Without an object no run is started, so the caller gets null and has nothing to stop.
    return rawImage ? StartSequence(LoadImage(rawImage, std::move(path), true)) : nullptr;
}

Ref<SequenceRun> AsyncLoadRawImageSingleton::LoadQuadImage2(const Ref<SceneObject>& rawImage, std::string path) {
    return StartSequence(LoadImage(rawImage, std::move(path), false));
}

void AsyncLoadRawImageSingleton::LoadQuadVoide(const Ref<SceneObject>& rawImage, std::string path) {
    StartSequence(LoadVoide(rawImage, std::move(path)));
}

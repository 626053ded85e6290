/*
 * Plays a video into a texture and, if the object has a renderer, shows it on that renderer's
 * material. `Prepare` creates the decoder, and `OnFrame` then moves the clock on and shows the
 * newest picture that is due. `Stop`, which also runs on disabling and on a change of address,
 * drops the decoder and undoes the change to the material.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/frame/Time.h"
#include "engine/reflect/Type.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoDecoder.h"

namespace Vessa {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
    if (url == url_) return;
    Stop();
    url_ = std::move(url);
}

void VideoPlayer::Prepare() {
    // An existing decoder is kept, so `Play` after `Pause` goes on from the same place.
    if (decoder_) return;
    if (!IsActiveAndEnabled()) return Log::Warning("A disabled video player cannot play: " + Name());
    decoder_ = std::make_unique<VideoDecoder>(url_);
}

void VideoPlayer::Play() {
    Prepare();
    playing_ = decoder_ != nullptr;
}

void VideoPlayer::Pause() {
    playing_ = false;
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
    decoder_.reset();
    // A texture that something else has set in the meantime is left alone.
    if (material_ && material_->MainTexture() == texture_) material_->SetMainTexture(covered_);
    material_ = nullptr;
    covered_ = nullptr;
    texture_ = nullptr;
}

bool VideoPlayer::IsPrepared() const {
    return texture_ || (decoder_ && decoder_->HasFrame());
}

Ref<Texture> VideoPlayer::GetTexture() const {
    return texture_;
}

void VideoPlayer::OnEnable() {
    if (playOnEnable && !url_.empty()) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnFrame() {
    if (!decoder_) return;
    if (const std::string failure = decoder_->Failure(); !failure.empty()) {
        // Drops the decoder, so the failure is reported once and not in every frame.
        Stop();
        Log::Error(Format("Cannot play the video {0}: {1}", url_, failure));
    } else if (playing_ && decoder_->HasFrame()) {  // Time waits for a decoder that has fallen behind.
        Advance();
    }
}

void VideoPlayer::Advance() {
    // The clock stands still until the first picture is shown, so the time spent opening the file
    // skips nothing.
    if (texture_) time_ += Time::UnscaledDelta();
    std::optional<Picture> latest;
    bool ended = false;
    // Late pictures are skipped: at 0.07, with pictures at 0, 0.03 and 0.06 queued, just the last
    // is shown. The loop must break at the end mark, because the frames behind it belong to the
    // next pass and count from 0 again.
    while (std::optional<VideoFrame> frame = decoder_->TakeDue(time_)) {
        ended = !frame->picture;
        if (ended) break;
        latest = std::move(frame->picture);
    }
    // Comes before `ReachEnd`, whose listeners may call `Stop`; showing a picture after that would
    // bring the texture back.
    if (latest) Show(std::move(*latest));
    if (ended) ReachEnd();
}

void VideoPlayer::Show(Picture picture) {
    if (texture_) {
        texture_->SetPicture(std::move(picture));
    } else {
        texture_ = New<Texture2D>(std::move(picture));
    }
    CoverMaterial();
}

void VideoPlayer::CoverMaterial() {
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!renderer) return;
    material_ = renderer->OwnMaterial();
    const Ref<Texture> shown = material_->MainTexture();
    if (shown == texture_) return;
    covered_ = shown;
    material_->SetMainTexture(texture_);
}

void VideoPlayer::ReachEnd() {
    time_ = 0;
    // Set before the event, so that a listener's `Play` or `Stop` has the last word.
    playing_ = looping;
    OnLoopPoint.Raise(this);
}

void VideoPlayer::Describe(Type<VideoPlayer>& type) {
    type.Property("url", &VideoPlayer::Url, &VideoPlayer::SetUrl, Stored | Script)
        .Field("looping", &VideoPlayer::looping, Stored | Script)
        .Field("playOnEnable", &VideoPlayer::playOnEnable, Stored | Script)
        .Field("onLoopPoint", &VideoPlayer::OnLoopPoint, Stored | Script)
        .Property("isPrepared", &VideoPlayer::IsPrepared)
        .Property("isPlaying", &VideoPlayer::IsPlaying)
        .Property("time", &VideoPlayer::PlayTime)
        .Property("texture", &VideoPlayer::GetTexture)
        .Method("Prepare", &VideoPlayer::Prepare)
        .Method("Play", &VideoPlayer::Play, Script | Message)
        .Method("Pause", &VideoPlayer::Pause, Script | Message)
        .Method("Stop", &VideoPlayer::Stop, Script | Message);
}

}  // namespace Vessa

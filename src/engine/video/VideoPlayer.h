#pragma once

#include <memory>

#include "engine/reflect/Event.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

class Material;
class Texture;
class Texture2D;
class VideoDecoder;
struct Picture;

/// Shows a local video file, without its sound, as the main texture of its object's renderer. Frames are decoded on a
/// thread of their own and shown in unscaled time. A file that cannot be played logs an error and stops the player.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    /// A path, a "file://" address, or an address below the streaming assets.
    const std::string& Url() const { return url_; }
    /// Another address stops the player.
    void SetUrl(std::string url);

    /// Opens the file and decodes ahead, so that `Play` starts without delay.
    void Prepare();
    /// Prepares if need be, and starts or goes on.
    void Play();
    void Pause();
    /// Closes the file and gives the material its own texture back.
    void Stop();

    /// A first frame has been decoded.
    bool IsPrepared() const;
    /// From `Play` on, also while the file is still being opened.
    bool IsPlaying() const { return playing_; }
    /// Seconds into the video.
    double PlayTime() const { return time_; }
    /// Holds the frame on show; empty before the first.
    Ref<Texture> GetTexture() const;

    static void Describe(Type<VideoPlayer>& type);

    bool looping = false;
    bool playOnEnable = true;
    /// The end was reached. The player then starts over if it loops, and else rests on the last frame.
    Event<Ref<VideoPlayer>> OnLoopPoint;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFrame() override;

    void Advance();
    void Show(Picture picture);
    void CoverMaterial();
    void ReachEnd();

    std::string url_;
    std::unique_ptr<VideoDecoder> decoder_;
    Ref<Texture2D> texture_;
    Ref<Material> material_;
    /// What the material showed before the video.
    Ref<Texture> covered_;
    double time_ = 0;
    bool playing_ = false;
};

}  // namespace Vessa

#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class VideoPlayer;
}

/// Plays the video that ships with the app on a plane of the scene.
class VideoPiecesPlayer : public Component {
public:
    /// Carries the video player.
    Ref<SceneObject> videoPlayerPlane;
    int videoIndex = 1;

    void PlayVideoPieces(const std::string& videoPieces);
    void OnVideoEnded();

    static void Describe(Type<VideoPiecesPlayer>& type);

private:
    void OnStart() override;
    void OnDestroy() override;

    Ref<VideoPlayer> VideoP;
};

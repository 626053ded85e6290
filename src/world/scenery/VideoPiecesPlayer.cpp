/*
 * Finds the video player on the given plane at the start and plays a file from the streaming
 * assets. Scripts can switch to another video through `PlayVideoPieces`, which does nothing while
 * there is no player.
 */
#include "world/scenery/VideoPiecesPlayer.h"

#include "engine/platform/Application.h"
#include "engine/reflect/Type.h"
#include "engine/video/VideoPlayer.h"

void VideoPiecesPlayer::PlayVideoPieces(const std::string& videoPieces) {
    if (!VideoP) return;
    VideoP->SetUrl(videoPieces);
    VideoP->Prepare();
    VideoP->Play();
}

void VideoPiecesPlayer::OnVideoEnded() {
    // The number goes up after it is logged, so by default the first video to end is reported as
    // 1.
    Log::Info(Format("Video {0} ended!", videoIndex++));
}

void VideoPiecesPlayer::OnStart() {
    VideoP = videoPlayerPlane->GetComponent<VideoPlayer>();
    PlayVideoPieces(Application::streamingAssetsPath + "/zxgc_lusTaroh.mp4");
}

void VideoPiecesPlayer::OnDestroy() {
    if (!VideoP) return;
    VideoP->Stop();
    VideoP->SetUrl({});
}

void VideoPiecesPlayer::Describe(Type<VideoPiecesPlayer>& type) {
    type.Field("videoPlayerPlane", &VideoPiecesPlayer::videoPlayerPlane, Stored)
        .Field("videoIndex", &VideoPiecesPlayer::videoIndex, Stored)
        .Method("PlayVideoPieces", &VideoPiecesPlayer::PlayVideoPieces, Script | Message)
        .Method("OnVideoEnded", &VideoPiecesPlayer::OnVideoEnded, Message);
}

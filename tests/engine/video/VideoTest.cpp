#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoPlayer.h"
#include "engine/window/Screen.h"
#include "support/TestSupport.h"
#include "support/TestVideo.h"

namespace {

bool IsAbout(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.1f;
}

class Video : public EngineTest {
protected:
    Video() {
        player->SetUrl(folder.Write("clip.mp4", VideoFile({Color::red, Color::blue}, 5)));
        player->OnLoopPoint.Add([this](const Ref<VideoPlayer>&) { ++ends; });
    }

    /// In the last column, which a scaler that works in blocks may leave out.
    bool Shows(Color color) const {
        const auto texture = Cast<Texture2D>(player->GetTexture());
        return texture && IsAbout(texture->GetPixel(texture->Width() - 1, texture->Height() - 1), color);
    }

    Ref<SceneObject> board = Spawn(R"({"components": [
        {"type": "Vessa.MeshFilter", "sharedMesh": "@builtin/Quad"},
        {"type": "Vessa.MeshRenderer", "sharedMaterial": {"shader": "@builtin/Unlit"}},
        {"type": "Vessa.VideoPlayer"}]})");
    Ref<VideoPlayer> player = board->GetComponent<VideoPlayer>();
    int ends = 0;
};

TEST_F(Video, FrameIsDrawnUprightOnTheMaterialUntilItStops) {
    Screen::SetDisplaySize(64, 64);
    Spawn(R"({"position": [0, 0, -0.5], "components": [{"type": "Vessa.Camera"}]})");
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return Shows(Color::red); }));
    const Picture screen = Graphics::ReadScreen();
    EXPECT_TRUE(IsAbout(screen.Pixel(32, 56).ToColor(), Color::red)) << screen.Pixel(32, 56).ToColor();
    EXPECT_TRUE(IsAbout(screen.Pixel(32, 8).ToColor(), Color::white)) << screen.Pixel(32, 8).ToColor();

    ASSERT_TRUE(RunUntil([&] { return Shows(Color::blue); }));
    EXPECT_TRUE(IsAbout(Graphics::ReadScreen().Pixel(32, 56).ToColor(), Color::blue));
    player->Stop();
    RunFrames(1);
    EXPECT_TRUE(IsAbout(Graphics::ReadScreen().Pixel(32, 56).ToColor(), Color::white));
}

using VideoThreads = Video;

TEST_F(VideoThreads, FramesKeepTheirTimesAndTheEndIsToldOncePerPass) {
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return Shows(Color::blue); }));
    EXPECT_NEAR(player->PlayTime(), 0.5, 2 * kFrame);
    ASSERT_TRUE(RunUntil([&] { return !player->IsPlaying(); }));
    RunSeconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Shows(Color::blue));

    player->looping = true;
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return ends == 2 && Shows(Color::red); }));
    player->OnLoopPoint.Add([](const Ref<VideoPlayer>& source) { DestroyImmediate(source); });
    EXPECT_TRUE(RunUntil([&] { return !player; }));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(VideoThreads, BrokenFilesLogOneErrorAndShowNothing) {
    const std::string whole = VideoFile({Color::red}, 5);
    const std::string urls[] = {
        folder / "missing.mp4",
        folder.Write("empty.mp4", ""),
        folder.Write("page.mp4", "<html>not found</html>"),
        folder.Write("cut.mp4", whole.substr(0, whole.size() / 2)),
        folder.Write("playlist.mp4", "ffconcat version 1.0\nfile clip.mp4\n"),
    };
    for (const std::string& url : urls) {
        log.errors.clear();
        player->SetUrl(url);
        player->Play();
        ASSERT_TRUE(RunUntil([&] { return !player->IsPlaying(); }));
        EXPECT_THAT(log.errors, ElementsAre(HasSubstr(url)));
        EXPECT_FALSE(player->GetTexture());
    }
    EXPECT_EQ(ends, 0);
}

}  // namespace

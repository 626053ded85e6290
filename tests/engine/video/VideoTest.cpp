/*
 * Plays small clips, sound ones and damaged ones, on a quad in a running engine, and checks the
 * pixels, the play time, the end callbacks and the log. The fixture spawns the quad with its
 * player, gives it a clip that is red and then blue, and counts the ends it is told of. Each test
 * starts the player and steps the engine until a condition holds, mostly that a color has reached
 * the corner of the player's texture.
 */
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoPlayer.h"
#include "engine/window/Screen.h"
#include "support/TestSupport.h"
#include "support/TestVideo.h"

namespace {

/// The clip, with the last table of type `table` renamed `as` and its count replaced.
std::string WithCount(std::string clip, std::string_view table, std::string_view as, std::uint32_t count) {
    // In an MP4 table the four letters of its type are followed by a version byte, three flag
    // bytes and then the entry count, so the count starts 8 bytes after the type.
    constexpr std::size_t kCountAt = 8;
    const std::size_t at = clip.rfind(table);
    // Both names have four letters, so no byte moves and the offsets and sizes elsewhere in the
    // clip stay right. The table has to be there: on npos this throws.
    clip.replace(at, table.size(), as);
    // Big-endian, as MP4 stores its numbers: 1 << 27 becomes 08 00 00 00.
    for (int i = 0; i < 4; ++i) clip[at + kCountAt + i] = static_cast<char>(count >> (24 - 8 * i));
    return clip;
}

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
        // No texture counts as not shown, which lets RunUntil poll from before the first frame.
        const auto texture = Cast<Texture2D>(player->GetTexture());
        return texture && IsAbout(texture->GetPixel(texture->Width() - 1, texture->Height() - 1), color);
    }

    Ref<SceneObject> board = Spawn(R"({"components": [
        {"type": "Vessa.MeshFilter", "sharedMesh": "@builtin/Quad"},
        {"type": "Vessa.MeshRenderer", "sharedMaterial": {"shader": "@builtin/Unlit"}},
        {"type": "Vessa.VideoPlayer"}]})");
    // Has to stay below `board`: members are initialized in the order of their declaration.
    Ref<VideoPlayer> player = board->GetComponent<VideoPlayer>();
    int ends = 0;
};

TEST_F(Video, FrameIsDrawnUprightOnTheMaterialUntilItStops) {
    Screen::SetDisplaySize(64, 64);
    Spawn(R"({"position": [0, 0, -0.5], "components": [{"type": "Vessa.Camera"}]})");
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return Shows(Color::red); }));
    const Picture screen = Graphics::ReadScreen();
    // Rows 56 and 8 lie on either side of the middle of 64, so a frame drawn upside down would
    // swap red and white and fail both checks.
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
    // The blue half starts at 0.5 s; the tolerance is two frames because the picture is only
    // looked at between frames.
    EXPECT_NEAR(player->PlayTime(), 0.5, 2 * kFrame);
    ASSERT_TRUE(RunUntil([&] { return !player->IsPlaying(); }));
    // Time for a second, wrong report of the same end to arrive. The last picture stays up, unlike
    // after Stop.
    RunSeconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Shows(Color::blue));

    player->looping = true;
    player->Play();
    // One end was counted before looping, so the second closes this pass, and red after it shows
    // that the clip began again.
    ASSERT_TRUE(RunUntil([&] { return ends == 2 && Shows(Color::red); }));
    // Destroys the player from inside its own callback, the hardest moment for it to go.
    player->OnLoopPoint.Add([](const Ref<VideoPlayer>& source) { DestroyImmediate(source); });
    EXPECT_TRUE(RunUntil([&] { return !player; }));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(VideoThreads, BrokenFilesLogOneErrorAndShowNothing) {
    const std::string whole = VideoFile({Color::red}, 5);
    // The playlist names clip.mp4, which the fixture did write to this folder, so a player that
    // followed it would show a picture instead of failing.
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
        // Exactly one error, and it names the file; the log was cleared for this url.
        EXPECT_THAT(log.errors, ElementsAre(HasSubstr(url)));
        EXPECT_FALSE(player->GetTexture());
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(VideoThreads, TableCountsBeyondTheFileAreRefusedBeforeRoomIsMadeForThem) {
    // The first play takes the room that any play takes: the decoder's thread and its buffers.
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return !player->IsPlaying(); }));
    ASSERT_THAT(log.errors, IsEmpty());
    const long before = PeakAddressSpace();

    // Each would have the library reserve a gigabyte or more, for a file of under two kilobytes.
    constexpr std::uint32_t kClaimed = 1 << 27;
    const std::string clip = VideoFile({Color::red}, 3);
    // The table to find in the clip, then the name to write over it: "stco" renamed "co64" has its
    // chunk offsets read as 64-bit ones.
    const std::pair<std::string_view, std::string_view> tables[] = {
        {"stco", "stco"}, {"stco", "co64"}, {"stss", "stss"}, {"stss", "stps"}, {"ctts", "ctts"}};
    for (const auto& [table, as] : tables) {
        log.errors.clear();
        player->SetUrl(folder.Write(std::string(as) + ".mp4", WithCount(clip, table, as, kClaimed)));
        player->Play();
        ASSERT_TRUE(RunUntil([&] { return !player->IsPlaying(); }));
        EXPECT_THAT(log.errors, ElementsAre(HasSubstr(Format("its {0} table claims more entries than it holds", as))));
    }
    constexpr long kMostGrowth = 64;
    EXPECT_LT(PeakAddressSpace() - before, kMostGrowth);
}

}  // namespace

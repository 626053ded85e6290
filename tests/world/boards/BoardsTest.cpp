/*
 * Drives the advertising boards end to end: records enter through parsed XML or script calls, a
 * board in the scene picks one, fetches its picture or clip from a local test server, and shows
 * it. The numbered pictures are as wide as their file name says, so a texture's width tells which
 * picture arrived. The manager is a shared instance that the tests reach directly and scripts
 * reach as the global `boards`. Downloads take frames, so a test has to run frames until the
 * expected width appears or the traffic settles before it checks.
 */
#include "core/settings/StaticHelper.h"
#include "engine/frame/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/video/VideoPlayer.h"
#include "support/TestServer.h"
#include "support/TestVideo.h"
#include "world/Stands.h"
#include "world/Venue.h"
#include "world/boards/AdvertisingBoardManager.h"
#include "world/boards/BoardDisplay.h"

namespace {

std::string Configuration(std::string_view entries) {
    return Format("<Dictionaries><Dictionary>{0}</Dictionary></Dictionaries>", entries);
}

// The ID is used twice, so Entry("1", "old") carries VerNum 'v1'. Attributes passed in `more`
// replace the default pair rather than adding to it, which lets a test leave one out.
std::string Entry(std::string_view id, std::string_view picture,
                  std::string_view more = "ActivityId='' EverydayChange=''") {
    return Format("<String ID='{0}' Type='1' TextrueUrl='{1}' VideoUrl='' VerNum='v{0}' {2}/>", id, picture, more);
}

class BoardsTest : public VenueTest {
protected:
    BoardsTest() {
        // Members are initialised before this body runs, so the server already has its address and
        // the manager already exists when the setting is written.
        Application::SetSetting("objectStorage", server.Url());
        for (int width = 1; width <= 8; ++width) server.Serve(Format("/{0}.png", width), PictureFile(width));
        SetGlobal("url", server.Url());
        Lua("boards = V.AdvertisingBoardManager.Instance");
    }

    // `values` is pasted in after a comma as raw JSON members, so it must not be empty. The lookup
    // by BoardDisplay works for both board types used here.
    static Ref<BoardDisplay> AddBoard(std::string_view type, std::string_view values) {
        return Spawn(Format(R"({{"components": [{{"type": "Vessa.MeshRenderer"}}, {{"type": "{0}", {1}}}]}})", type,
                            values))
            ->GetComponent<BoardDisplay>();
    }

    TestServer server;
    AdvertisingBoardManager& boards = AdvertisingBoardManager::Instance();
};

TEST_F(BoardsTest, AMistakeEndsTheConfigurationButKeepsWhatCameBefore) {
    // Left unclosed so that the caller decides the ending: a VideoSize makes it a complete entry,
    // a bare "/>" makes a video without a size.
    const std::string video =
        "<String ID='2' Type='2' TextrueUrl='' VideoUrl='' VerNum='' ActivityId='' EverydayChange='0' ";
    // The non-numeric ID "x" does not fail the parse, and of the two entries with ID 1 the later
    // one wins.
    ASSERT_TRUE(boards.ParseDictionary(
        Configuration(Entry("1", "old") + Entry("x", "") + Entry("1", "new") + video + "VideoSize='16|9'/>")));
    EXPECT_EQ(boards.GetAdvertisingBoard(1)->textrueUrl, "new");
    EXPECT_EQ(boards.GetAdvertisingBoard(2)->videoHeight, 9);

    // The five endings are a missing EverydayChange, an activity without its other attributes,
    // daily change with Day0 alone, a video without a size, and a size that is not numeric. Record
    // 2 from the successful parse must be gone as well, so even a failed parse discards the old
    // records.
    for (const std::string& broken :
         {Entry("2", "", "ActivityId=''"), Entry("2", "", "ActivityId='7' EverydayChange=''"),
          Entry("2", "", "ActivityId='' EverydayChange='1' Day0='0'"), video + "/>", video + "VideoSize='a|b'/>"}) {
        EXPECT_FALSE(boards.ParseDictionary(Configuration(Entry("1", "kept") + broken))) << broken;
        EXPECT_EQ(boards.GetAdvertisingBoard(1)->textrueUrl, "kept");
        EXPECT_FALSE(boards.GetAdvertisingBoard(2));
    }
    EXPECT_FALSE(boards.ParseDictionary("<Dictionaries>"));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(BoardsTest, OnlyAWholeLoadIsAnnouncedAndItReplacesTheScriptsRecords) {
    Lua(R"(V.AdvertisingBoardManager.OnLocalize:Add(Loaded)
           boards:AddAdveBoardData(5, 0, 'mine', '', 0, nil, 0, nil, 0, 0, nil)
           boards:Initialize())");
    RunUntilSettled();
    EXPECT_TRUE(boards.GetAdvertisingBoard(5));

    Lua("V.GlobalSetting.AppHostType = 4");
    // The check at the top of a round looks at the load before it: first the one for which nothing
    // was served, then the HTML page. Neither may call Loaded, so the single call after the loop
    // belongs to the valid file.
    for (const std::string& file : {std::string("<html/>"), Configuration(Entry("1", "theirs"))}) {
        EXPECT_THAT(TakeCalls(), IsEmpty());
        server.Serve("/webresource/NewYearLocalization/AdvertisingBoardConfig.xml", file);
        boards.Initialize();
        RunUntilSettled();
    }
    EXPECT_THAT(TakeCalls(), ElementsAre("Loaded()"));
    EXPECT_TRUE(boards.GetAdvertisingBoard(1));
    EXPECT_FALSE(boards.GetAdvertisingBoard(5));
    ASSERT_THAT(server.Paths(), Not(IsEmpty()));
    // The first request was made before AppHostType became 4. The configuration that finally loads
    // is served under a different folder.
    EXPECT_EQ(server.Paths().front(), "/androidtest/Localization/AdvertisingBoardConfig.xml");
}

TEST_F(BoardsTest, ABoardShowsTheSubBoardOfTheDayAndItsVenueStyle) {
    Clock::SetUnixMillisecondsSource([] { return DateTime{2023, 5, 3, 12}.ToUnixSeconds() * 1000; });
    Session().SetStyleNo(3);
    // The clock stands at exactly 12:00 on 3 May. The first period ends at that moment and no
    // longer counts, the second starts on an impossible date, and the third starts at that moment
    // and already counts. The fourth also covers it but loses to the third.
    Lua(R"(boards:AddAdveBoardData(13001, 0, url .. '/1.png', 'main', 1, '', 0, '', 0, 0, '')
        local periods = {{'2023-05-01', '2023-05-03 12:00'}, {'2023-02-30', '2024-01-01'}, {'2023/5/3T12:00:00', '2023/5/5'},
                         {'2023-05-01', '2024-01-01'}}
        for i, period in ipairs(periods) do
            boards:AddSubAdvInfosData(13001, i * 10, 0, url .. '/' .. i .. '.png', 'sub' .. i, period[1], period[2], '', 0, '', 0, 0, '')
        end)");
    // Board 1 was never added, so the call raises an error in the script and leaves no sub-board
    // behind.
    EXPECT_THAT(LuaError("boards:AddSubAdvInfosData(1, 0, 0, '', '', '', '', '', 0, '', 0, 0, '')"),
                HasSubstr("out of range"));
    EXPECT_FALSE(boards.GetSubAdvertisingBoard(1));

    const auto board = AddBoard("MissSecenGuangGaoTextrue", R"("IsZoom": true)");
    ASSERT_TRUE(RunUntilShown(board->Owner(), 3));
    EXPECT_THAT(board->GetTransform().LocalScale(), IsAt(0.75f, 1, 1));
    // The records are stored under 13001 while the cached file is named after 10001 and the
    // version sub3, so the 3000 that goes with style 3 is not part of the file name.
    EXPECT_TRUE(Files::Exists(StaticHelper::folderPath() + "10001sub3"));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("2023-02-30")));
}

TEST_F(BoardsTest, ABoardFollowsItsActivityAndThatActivitysDays) {
    std::string more = Format(
        "ActivityId='7' ActivityShowType='1' ActivityTextrueUrl='{0}' ActivityVideoUrl='' "
        "ActivityVerNum='a' EverydayChange='1'",
        server.Url("/2.png"));
    // Day0 to Day9 are all written out; Day2 alone names a record, 700, which lives in the
    // separate everyday manager.
    for (int day = 0; day < 10; ++day) more += Format(" Day{0}='{1}'", day, day == 2 ? 700 : 0);
    ASSERT_TRUE(boards.ParseDictionary(Configuration(Entry("1", server.Url("/1.png"), more))));
    ASSERT_TRUE(AdvertisingBoardEverydayManager::Instance().ParseDictionary(
        Configuration(Entry("700", server.Url("/7.png"), ""))));
    const auto board = AddBoard("GuangGaoTextrue", R"("AdvertisingBoardId": 1)");
    ASSERT_TRUE(RunUntilShown(board->Owner(), 1));
    boards.StartActivityInvoke(7);
    ASSERT_TRUE(RunUntilShown(board->Owner(), 2));

    // Scripts that lack either global leave the board as it is, and are told which.
    Lua("setmetatable(_G, nil)");
    SetGlobal("board", board);
    // IsActivityRunning is needed first: once it is defined, the same call fails on
    // GetActivityTheDay instead.
    EXPECT_THAT(LuaError("board:CheckActicvatyIsRuning()"), HasSubstr("IsActivityRunning"));
    Lua("function IsActivityRunning() return true end");
    EXPECT_THAT(LuaError("board:CheckActicvatyIsRuning()"), HasSubstr("GetActivityTheDay"));

    Lua("function GetActivityTheDay() return day end");
    // Activity 8 is not this board's, so ending it must not disturb what the board shows for
    // activity 7.
    boards.EndActivityInvoke(8);
    // Day -1 keeps the activity's picture, 2 wide. Day 1 holds 0 and day 99 lies past Day9, so
    // both fall back to the board's own picture, 1 wide. Day 2 leads to record 700, 7 wide.
    for (const auto& [day, width] : {std::pair{-1, 2}, {1, 1}, {99, 1}, {2, 7}}) {
        SetGlobal("day", day);
        board->CheckActicvatyIsRuning();
        RunUntilSettled();
        EXPECT_EQ(TextureOn(board->Owner())->Width(), width) << day;
    }
    // Pictures 1 and 2 were shown more than once but requested once, so repeats come from what was
    // already downloaded.
    EXPECT_THAT(server.Paths(), ElementsAre("/1.png", "/2.png", "/7.png"));
}

TEST_F(BoardsTest, OnlyTheNewestRequestIsShownAndNoNameLeavesTheCache) {
    server.On("/1.png", {.body = PictureFile(1), .fault = TestServer::Fault::Stall});
    Lua(R"(for id, version in ipairs{'a', 'b', '/../../escaped', 'd'} do
               boards:AddAdveBoardData(id, 0, url .. (id == 4 and '/none' or '/' .. id .. '.png'), version, 0, '', 0, '', 0, 0, '')
           end)");
    const auto board = AddBoard("GuangGaoTextrue", R"("AdvertisingBoardId": 1)");
    // Waits until the stalled request is really under way; switching earlier would not test a late
    // answer.
    ASSERT_TRUE(RunUntil([&] { return !server.Paths().empty(); }));
    board->SetAdvertisingBoardId(2);
    ASSERT_TRUE(RunUntilShown(board->Owner(), 2));
    server.Resume();
    // Record 3 has a version that cannot be a file name and record 4 points at a path that is not
    // served, so the picture of record 2 has to stay.
    for (const int id : {2, 3, 4}) {
        board->SetAdvertisingBoardId(id);
        RunUntilSettled();
        EXPECT_EQ(TextureOn(board->Owner())->Width(), 2) << id;
    }
    // The overtaken download is still stored, under ID 1 plus version a, though it is never shown.
    // The request list below lacks /3.png, so the bad name is refused before anything is fetched.
    EXPECT_TRUE(Files::Exists(StaticHelper::folderPath() + "1a"));
    EXPECT_THAT(server.Paths(), ElementsAre("/1.png", "/2.png", "/none"));
    EXPECT_THAT(log.errors, Contains(HasSubstr("cannot name a downloaded file")));
}

TEST_F(BoardsTest, AVideoLoopsAtItsAspectUntilTheModuleQuits) {
    server.Serve("/clip", VideoFile({Color::red}, 2));
    Lua(R"(boards:AddAdveBoardData(1, 1, url .. '/clip', '', 0, '1080|1920', 0, '', 0, 1, 'rtmp://live')
           boards:AddAdveBoardData(2, 1, url .. '/clip', '', 0, '', 0, '', 0, 0, ''))");
    const auto board = AddBoard("GuangGaoTextrue", R"("AdvertisingBoardId": 1, "btnObj": "#")");
    const auto sizeless = AddBoard("GuangGaoTextrue", R"("AdvertisingBoardId": 2)");
    // The pictures served by the fixture are at most 8 wide, so a width of 68 can only be the
    // clip.
    ASSERT_TRUE(RunUntilShown(board->Owner(), 68) && RunUntilShown(sizeless->Owner(), 68));
    // 1080 / 1920 = 0.5625 goes into the x scale; the record with an empty size leaves the scale
    // at 1.
    EXPECT_THAT(board->GetTransform().LocalScale(), IsAt(0.5625f, 1, 1));
    EXPECT_THAT(sizeless->GetTransform().LocalScale(), IsAt(1, 1, 1));
    EXPECT_EQ(board->Owner().Tag(), "OpenPlayer");

    const auto player = board->GetComponent<VideoPlayer>();
    EXPECT_TRUE(player->looping && player->IsPlaying());
    boards.OnQuitInvoke();
    EXPECT_FALSE(player->IsPlaying());
    // Removing the board component has to take its player along, which the empty reference shows
    // one frame later.
    DestroyImmediate(board);
    RunFrames(1);
    EXPECT_FALSE(player);
}

TEST_F(BoardsTest, ABoardThatIsHiddenAndShownAgainGoesOnWithWhatItShowedLast) {
    server.Serve("/clip", VideoFile({Color::red}, 2));
    Lua(R"(boards:AddAdveBoardData(1, 1, url .. '/clip', '', 0, '', 0, '', 0, 0, '')
           boards:AddAdveBoardData(2, 0, url .. '/2.png', '', 0, '', 0, '', 0, 0, ''))");
    const auto board = AddBoard("GuangGaoTextrue", R"("AdvertisingBoardId": 1)");
    // Going from clip to picture and back shows that the player, which stays on the object,
    // resumes after reactivation for the clip and stays silent for the picture.
    for (const auto& [id, width] : {std::pair{1, 68}, {2, 2}, {1, 68}}) {
        board->SetAdvertisingBoardId(id);
        ASSERT_TRUE(RunUntilShown(board->Owner(), width));
        board->Owner().SetActive(false);
        board->Owner().SetActive(true);
        EXPECT_EQ(board->GetComponent<VideoPlayer>()->IsPlaying(), id == 1) << id;
    }
}

}  // namespace

/*
 * Checks a venue of three picture stands: what a list of treasures puts on them, what a tap asks
 * of the host app or the script, and what a shared photo holds. Pictures and clips come from a
 * local test server and differ in width, so the width of the texture on a frame tells which one
 * has arrived. Requests to the host gather in `hostRequests`, and calls to the script are read
 * with TakeCalls.
 */
#include "bridge/host/NativeToVessa.h"
#include "engine/platform/Files.h"
#include "engine/text/Text3D.h"
#include "engine/video/VideoPlayer.h"
#include "engine/window/Screen.h"
#include "support/Pixels.h"
#include "support/TestServer.h"
#include "support/TestVideo.h"
#include "world/Stands.h"
#include "world/Venue.h"
#include "world/boards/BoardDisplay.h"
#include "world/materials/MaterialManager.h"
#include "world/showroom/Exhibits.h"
#include "world/showroom/ShowController.h"
#include "world/showroom/ShowPostion.h"
#include "world/showroom/TreasureSelect.h"

namespace {

class ShowroomTest : public VenueTest {
protected:
    ShowroomTest() {
        // The order matters: a sold-out treasure is expected in the second material, the gray one.
        MaterialManager::Instance().MaterialPrefabs = {UnlitMaterial(Color::white), UnlitMaterial(Color::gray)};
        for (int width = 1; width <= 4; ++width) server.Serve(Format("/{0}.png", width), PictureFile(width));
        for (int number = 1; number <= kStands; ++number) AddStand(StandName(number), {(number - 1) * 5.0f, 1, 0});
    }
    void SetUp() override {
        VenueTest::SetUp();
        // The parts are looked for here and not in the constructor, since a fatal assertion needs
        // a function that returns void. Part can then use what it finds unchecked.
        for (int number = 1; number <= kStands; ++number) {
            const Ref<SceneObject> stand = SceneObject::Find(StandName(number));
            ASSERT_TRUE(stand) << StandName(number);
            for (const std::string_view path : kParts) ASSERT_TRUE(stand->GetTransform().Find(path)) << path;
        }
    }

    /// Its picture is that many pixels wide.
    Ref<TreasureData> Treasure(int position, int width, int operationType = SaleState::kOnDisplay) {
        auto data = New<TreasureData>();
        // Treasures of one width share their id and address, so showing one again tests whether
        // its picture is kept.
        data->id = data->name = Format("item{0}", width);
        data->position = position;
        data->operationType = operationType;
        data->fileType = TreasureData::kPicture;
        data->showImage = server.Url(Format("/{0}.png", width));
        return data;
    }

    static void Show(ShowController::Treasures list) {
        ShowController::Instance().RefreshTreasureList(std::move(list));
        ShowController::Instance().UpdateTreasure();
    }
    static std::string StandName(int number) { return Format("showPosition{0}", number); }
    /// One of `kParts`, which the fixture has found on every stand.
    static SceneObject& Part(int stand, std::string_view path) {
        return SceneObject::Find(StandName(stand))->GetTransform().Find(path)->Owner();
    }
    static SceneObject& Frame(int stand) { return Part(stand, "drawObj/draw"); }

    /// The picture that the last request to the host shares.
    void ReadSharedFile(Bytes& file) const {
        // The result goes out through the parameter because a failed ASSERT returns without a
        // value; callers wrap the call so that they stop as well.
        ASSERT_THAT(hostRequests, Not(IsEmpty()));
        const std::string& request = hostRequests.back();
        // A request is a name followed by a JSON object, so the message starts at the first brace.
        const std::size_t start = request.find('{');
        ASSERT_NE(start, std::string::npos) << request;
        const Json message = Json::Parse(request.substr(start));
        ASSERT_TRUE(message["cover"].IsText()) << request;
        file = Files::Read(message["cover"].AsText());
    }

    static constexpr int kStands = 3;
    static constexpr std::string_view kParts[] = {"drawObj/draw", "drawObj/showType", "drawObj/banquan", "zhanWeiIfo",
                                                  "zhanWeiIfo/num"};

    TestServer server;
};

TEST_F(ShowroomTest, StandsShowTheirSlotsAndFetchEachPictureOnce) {
    const auto presale = Treasure(3, 2, SaleState::kForSale);
    presale->preSale = 1;
    presale->productType = 3;
    presale->showNumber = "#7";
    // Of the two at position 3 the later one wins, and the picture of the first is not fetched.
    // The null entry and positions 0, 4 and 51 have no stand and are passed over, so /4.png is not
    // fetched either.
    Show({Treasure(3, 1), presale, nullptr, Treasure(0, 4), Treasure(51, 4), Treasure(4, 4), Treasure(1, 3)});
    ASSERT_TRUE(RunUntilShown(Frame(1), 3) && RunUntilShown(Frame(3), 2));
    EXPECT_EQ(TextureOn(Part(3, "drawObj/showType"))->Name(), "textrue/3d_yushouzhong");
    EXPECT_EQ(TextureOn(Part(3, "drawObj/banquan"))->Name(), "textrue/zhanwei_shuzi");
    EXPECT_EQ(Part(3, "zhanWeiIfo/num").GetComponent<Text3D>()->GetText(), "#7");
    EXPECT_FALSE(Part(1, "drawObj/banquan").IsActiveSelf());
    EXPECT_FALSE(Part(2, "zhanWeiIfo").IsActiveSelf());

    // A list replaces the one before it as a whole: stand 3 is not in this one and falls back to
    // its placeholder.
    Show({Treasure(1, 3, SaleState::kSoldOut)});
    ASSERT_TRUE(RunUntilShown(Frame(1), 3));
    EXPECT_EQ(Frame(1).GetComponent<Renderer>()->SharedMaterial()->MainColor(), Color::gray);
    EXPECT_EQ(TextureOn(Frame(3))->Name(), "textrue/dianji");
    EXPECT_FALSE(Part(3, "drawObj/showType").IsActiveSelf());
    EXPECT_THAT(server.Paths(), testing::UnorderedElementsAre("/3.png", "/2.png"));

    Session().SetIsOthers(1);
    Show({});
    EXPECT_EQ(TextureOn(Frame(2))->Name(), "textrue/other_dianji");
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(ShowroomTest, ALatePictureCoversNeitherANewerOneNorAnEmptiedFrame) {
    server.On("/1.png", {.body = PictureFile(1), .fault = TestServer::Fault::Stall});
    const auto cell = Frame(3).AddComponent<TreasureCell>();
    cell->SetInfo(Treasure(0, 1));
    Show({Treasure(1, 1), Treasure(2, 1)});
    RunFrames(5);
    // Without this wait the next list could come before the request had left, and no picture would
    // be late.
    ASSERT_TRUE(RunUntil([&] { return !server.Paths().empty(); }));
    const auto hostile = Treasure(3, 4);
    hostile->id = "../Package/bootFile.bf";
    // A gift shows no picture: the frame ends up with the placeholder, and /4.png is not asked
    // for.
    cell->SetInfo(Treasure(0, 4, SaleState::kGift));
    Show({Treasure(1, 2)});
    ASSERT_TRUE(RunUntilShown(Frame(1), 2));
    // Picture 1 now arrives for a stand that has moved on to picture 2, for one that was emptied
    // and for the cell.
    server.Resume();
    RunUntilSettled();
    EXPECT_EQ(TextureOn(Frame(1))->Width(), 2);
    EXPECT_EQ(TextureOn(Frame(2))->Name(), "textrue/dianji");
    EXPECT_EQ(TextureOn(Frame(3))->Name(), "textrue/dianji");

    // The id contains a path; it is refused with an error before the picture is asked for.
    Show({hostile});
    RunUntilSettled();
    EXPECT_THAT(server.Paths(), Not(Contains("/4.png")));
    EXPECT_THAT(log.errors, Contains(HasSubstr("cannot name a downloaded file")));
}

TEST_F(ShowroomTest, AStandPlaysItsOwnCollectiblesVideoOnce) {
    // The still is 2 or 3 pixels wide and the clip 32 or 48, so the width tells which of them is
    // on the frame. Both rounds use one address for the clip; one kept from the first round would
    // still be 32 wide in the second.
    for (const int width : {32, 48}) {
        server.Serve("/clip", VideoFile({Color::red}, 3, width));
        const auto data = Treasure(1, width / 16);
        data->coverGifVideo = server.Url("/clip");
        Show({data});
        ASSERT_TRUE(RunUntilShown(Frame(1), width / 16));
        ShowPostion::OfFrame(Frame(1))->PlayVideo();
        ASSERT_TRUE(RunUntilShown(Frame(1), width));
        // The still comes back by itself once the clip has ended, so the clip does not loop.
        ASSERT_TRUE(RunUntilShown(Frame(1), width / 16));
        EXPECT_FALSE(Frame(1).GetComponent<VideoPlayer>()->IsPlaying());
    }
}

TEST_F(ShowroomTest, TheOwnersBoardShowsTheScriptsTable) {
    const auto board = SceneObject::Create("TreasureUserInfo");
    for (const char* name : {"name", "userInfo", "zhanguanName", "zhanguanNum", "zhanGuanInfo", "userIP"}) {
        SceneObject::Create(name, board->GetTransform())->AddComponent<Text3D>();
    }
    Lua(R"(GlobalTreasureInfo = {VintNickName = 'Mei', treasureNum = 42, IsHaveVintUser = 1}
           show = V.ShowController.Instance; show:init(); show:SetTreasureInfoData())");
    EXPECT_EQ(board->GetTransform().Find("name")->GetComponent<Text3D>()->GetText(), "Mei");
    EXPECT_EQ(board->GetTransform().Find("zhanguanNum")->GetComponent<Text3D>()->GetText(), "NO.42");
    EXPECT_THAT(TakeCalls(), ElementsAre("OnTriggerRefreshUserInfo()"));
    // Without a metatable _G gives plain nil for a missing name, so the error must come from the
    // call itself and name the table.
    EXPECT_THAT(LuaError("setmetatable(_G, nil); GlobalTreasureInfo = nil; show:SetTreasureInfoData()"),
                HasSubstr("GlobalTreasureInfo"));
    EXPECT_EQ(Lua("return show.treasureInfoData.IsHaveVintUser"), Value(false));
}

TEST_F(ShowroomTest, OneTapSendsOneRequestByWhatWasTapped) {
    AddControls();
    // Five units in front of stand 1 and at its height, so a tap in the middle of the screen meets
    // its frame.
    Spawn(R"({"tag": "MainCamera", "position": [0, 1, -5], "components": [{"type": "Vessa.Camera"}]})");
    const auto select = SceneObject::Create()->AddComponent<TreasureSelect>();
    // Switching off and on must not leave taps handled twice, or the lists below would hold two
    // requests.
    select->SetEnabled(false);
    select->SetEnabled(true);
    RunFrames(1);
    const auto tap = [&](Vector2 position = kMiddle) {
        Tap(position);
        RunSeconds(0.5f);
        // Takes the requests and leaves the list empty, so the next tap is judged by itself.
        return std::exchange(hostRequests, {});
    };
    // In the user's own venue an empty stand asks too, with index -1 and no ids; in the venue of
    // others, further down, it sends nothing.
    EXPECT_THAT(tap(), ElementsAre(R"(u2n_replaceTreasureInfo {"index":-1,"id":"","treasureId":""})"));
    const auto data = Treasure(1, 1, SaleState::kForSale);
    data->treasureId = "T";
    data->saleRecordUuid = "sale";
    Show({data});
    EXPECT_THAT(tap(), ElementsAre(R"(u2n_replaceTreasureInfo {"index":1,"id":"item1","treasureId":"T"})"));
    Session().SetIsOthers(1);
    EXPECT_THAT(tap(), ElementsAre(R"(u2n_artDetail {"index":1,"operationType":1,"id":"sale"})"));
    Show({});
    EXPECT_THAT(tap(), IsEmpty());

    Lua("V.AdvertisingBoardManager.Instance:AddAdveBoardData(10001, 0, 'pic', '', 0, '', 3, 'page', 2, 1, 'live')");
    Frame(1).AddComponent<GuangGaoTextrue>();
    RunFrames(1);
    // What the host and the script get for each tag. The tapped object stays the same, so the tag
    // alone decides.
    const std::tuple<std::string, Texts, Texts> boardTaps[] = {
        {"LinkToOther", {R"(u2n_openAd {"type":3,"adPath":"page"})"}, {"JumpToUrl(1000)"}},
        {"ShowBigImg", {R"(u2n_showBigImage {"imageId":"pic","imagePath":"pic","activityId":"1000"})"}, {}},
        {"OpenPlayer", {R"(u2n_open_player {"videoUrl":"live","playerType":2})"}, {}},
        {"OldUesr", {}, {"ActivityShareSuccess(100037)"}},
        {"Untagged", {}, {}}};
    for (const auto& [tag, requests, calls] : boardTaps) {
        Frame(1).SetTag(tag);
        EXPECT_EQ(tap(), requests);
        EXPECT_EQ(TakeCalls(), calls);
    }
    Frame(1).SetTag("OldUesr");
    // The tag that called the script a moment ago stays silent once the touch pad is no longer
    // found by its name.
    SceneObject::Find("touchPad")->SetName("panel");
    tap();
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(ShowroomTest, ASharedPhotoIsAJpgOfTheSceneAndCountsForTheVenuesActivity) {
    Screen::SetDisplaySize(64, 32);
    AddFlatCamera(Color::blue);
    AddQuad(Color::red, {0, 0.5f, -1}, {10, 1});
    Session().SetStyleNo(13);
    // Activity 100024 is running for the script, and the request below carries it and "music" in
    // place of the 5 and the 'uuid' passed here.
    Lua("function IsActivityRunning(id) return id == 100024 end; V.NativeToVessa.Instance:DoShare('uuid', '', 1, 0, 5, "
        "'title')");
    RunFrames(1);
    ASSERT_THAT(
        hostRequests,
        ElementsAre(testing::EndsWith(
            R"("activityUuid":"music","shareDescribe":"","activityType":1,"activityId":100024,"shareTitle":"title"})")));
    Bytes file;
    ASSERT_NO_FATAL_FAILURE(ReadSharedFile(file));
    EXPECT_THAT(std::string(AsText(file)), testing::StartsWith("\xFF\xD8"));
    // Heights count from the bottom: the quad spans y from 0 to 1, which is the upper half. JPEG
    // shifts colours a little, hence the tolerance of 12.
    EXPECT_THAT(PixelAt(Picture::Decode(file), 0.1f, 0.9f), IsColor(Color::red, 12));
    EXPECT_THAT(PixelAt(Picture::Decode(file), 0.1f, 0.1f), IsColor(Color::blue, 12));

    SetGlobal("path", folder / "shots/screen.jpg");
    Lua("V.ScreenshotTool.CaptureImage(path, Captured)");
    RunFrames(3);
    EXPECT_THAT(TakeCalls(), SizeIs(1));
    EXPECT_THAT(PixelAt(Picture::Decode(Files::Read(folder / "shots/screen.jpg")), 0.1f, 0.9f),
                IsColor(Color::red, 12));

    Files::Remove(folder / "data");
    // With the data folder gone this share sends nothing: the one request counted below is that of
    // the first share.
    NativeToVessa::Instance().DoShare("", "", 0, 0, 0, "");
    RunFrames(2);
    EXPECT_THAT(hostRequests, SizeIs(1));
}

TEST_F(ShowroomTest, ASharedPhotoHasTheWholeCameraStackInItsOrderButNoOverlayCanvas) {
    Screen::SetDisplaySize(96, 96);
    // Made in the reverse of their order, and each would clear the picture if it drew alone.
    for (const int depth : {2, 1}) {
        // The camera of depth d sees layer d alone, with masks 1 << 1 = 2 and 1 << 2 = 4. Doubled
        // braces stand for single ones in the format.
        Spawn(Format(R"({{"position": [0, 0, -10], "components": [
            {{"type": "KdxCameraData", "m_Depth": {0}, "IsUICamera": {1}, "targetScreenWidth": 48}},
            {{"type": "Vessa.Camera", "orthographic": true, "orthographicSize": 1, "cullingMask": {2}}}]}})",
                     depth, depth == 2 ? "true" : "false", 1 << depth));
    }
    AddFlatCamera(Color::blue)->cullingMask = 1;
    AddQuad(Color::red, {0, 0, -1}, {1.3f, 1.3f})->Owner().SetLayer(1);
    // Green lies behind red, so it shows in the middle only if the camera of depth 2 draws after
    // that of depth 1.
    AddQuad(Color::green, {0, 0, 1}, {0.6f, 0.6f})->Owner().SetLayer(2);
    Spawn(R"({"components": [{"type": "Vessa.Canvas"}], "children": [
        {"components": [{"type": "Vessa.RectTransform", "anchor": "Stretch"}, {"type": "Vessa.Image"}]}]})");

    NativeToVessa::Instance().DoShare("", "", 0, 0.1f, 0, "");
    ASSERT_TRUE(RunUntil([&] { return !hostRequests.empty(); }));
    Bytes file;
    ASSERT_NO_FATAL_FAILURE(ReadSharedFile(file));
    const Picture photo = Picture::Decode(file);
    // In a view 2 wide, the quad of 1.3 reaches from 0.175 to 0.825 and that of 0.6 from 0.35 to
    // 0.65, so the three points fall on blue, red and green.
    EXPECT_THAT(PixelAt(photo, 0.05f, 0.5f), IsColor(Color::blue, 20));
    EXPECT_THAT(PixelAt(photo, 0.26f, 0.5f), IsColor(Color::red, 20));
    EXPECT_THAT(PixelAt(photo, 0.5f, 0.5f), IsColor(Color::green, 20));
    // The screen does show the canvas, whose white image covers everything else.
    EXPECT_THAT(PixelAt(Shoot(), 0.5f, 0.5f), IsColor(Color::white));
}

}  // namespace

/*
 * Follows a session from the scripts' side: the requests they make, the venue state behind them,
 * the tear-down, and the exchange of a user token for a server address. SessionTest records
 * requests through a test host, while NoHostTest runs without one to show that the calls then do
 * no harm. ServerListThreadsTest adds a local web server; a token message starts a request there,
 * and the reply is awaited by running frames until it shows up in the log.
 */
#include "bridge/analytics/SensorsAnalyticsManager.h"
#include "bridge/host/HostTest.h"
#include "bridge/session/ServerListManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/base/Text.h"
#include "engine/object/TextAsset.h"
#include "packagefs/TestContent.h"
#include "streaming/resources/ResourceManager.h"
#include "support/TestServer.h"

namespace {

using testing::UnorderedElementsAreArray;
using SessionTest = HostTest;

TEST_F(SessionTest, RequestsCarryTheirArgumentsAndSomeWaitForTheRightVenue) {
    // State carries over from row to row. The first souvenir request is dropped because the
    // exhibition type is not yet 3. IsOthers = 1 then holds back the venue style and the profile
    // edit, but not the stroll in the last row. In the JSON a quote is escaped and a slash is not.
    const std::pair<const char*, const char*> cases[] = {
        {"Bridge:LinkToDid(2, 'a/b')", R"(u2n_openAd:{"type":2,"adPath":"a/b"})"},
        {"Bridge:anniversaryVoucher('unused', 'n\"', 'c')",
         R"(u2n_activity_anniversary_voucher:{"name":"n\"","cover":"c"})"},
        {"Bridge:PendantOpenMarket(1, 'u', 'i')",
         R"(u2n_openMarket:{"typeMarket":1,"commodityCategoryUuid":"u","commodityId":"i"})"},
        {"Bridge:InitFinish(false) Bridge:InitFinish(true)", "u2n_vessaInitFinish:"},
        {"Bridge:openSouvenirProof('no') Player:SetExhibitionType(3) Bridge:openSouvenirProof('yes')",
         "u2n_open_souvenir_proof:yes"},
        {"Bridge:SwitchVenueStyle('7') Bridge:EditUserInfo('me')", "u2n_changeVenueStyle:7 u2n_edit_user_info:me"},
        {"Player.IsOthers = 1 Bridge:SwitchVenueStyle('7') Bridge:EditUserInfo('me')", ""},
        {"Bridge:Stroll('on') assert(Player.EnterVintType == 4)", "u2n_stroll:on"},
    };
    for (const auto& [source, notes] : cases) {
        Lua(source);
        EXPECT_EQ(Join(Notes(), " "), notes);
    }
}

TEST_F(SessionTest, EveryRequestIsOneThatTheDesktopHostAndTheProtocolGuideList) {
    Tell("n2u_set_space_type", PlayerManager::kFromStroll);
    // Makes each request once, in an order that lets the conditional ones through: the exhibition
    // type is set before the souvenir proof, and IsOthers only before the final Quit, since it
    // would silence SwitchVenueStyle and EditUserInfo.
    Lua(R"(local f = function() end
        Bridge:getAppHostType() Bridge:getDeviceInformation("") Bridge:u2n_get_space_type("", f)
        Bridge:u2n_get_user_token("", f) Bridge:u2n_get_user_avatar("", f) Bridge:CheckPermission("", f)
        Bridge:TokenDisabled("") Bridge:InitFinish(true) Bridge:GetTreasureList() Bridge:SwitchVenueStyle("7")
        Bridge:OpenVenue() Bridge:ReplaceTreasureInfo("") Bridge:ArtDetail("") Player:SetExhibitionType(3)
        Bridge:openSouvenirProof("") Bridge:UserInfo("") Bridge:EditUserInfo("") Bridge:GiveLike("")
        Bridge:GetRecommend("") Bridge:Stroll("") Bridge:ShowLoading() Bridge:HideLoading() Bridge:ShareImage("")
        Bridge:ShowBigImage("") Bridge:LinkToOther("") Bridge:PendantOpenMarket(1, "", "") Bridge:OpenPlayer("")
        Bridge:OpenSetting("") Bridge:showActivitydetails("") Bridge:showGuide("")
        Bridge:anniversaryVoucher("", "", "") Bridge:RealQuit() Player.IsOthers = 1 Bridge:Quit())");
    std::vector<std::string> made;
    for (const std::string& note : Notes()) made.push_back(note.substr(0, note.find(':')));
    // The comparison ignores order but counts repeats, so a request that is sent twice fails as
    // surely as one that is left out.
    EXPECT_THAT(made, UnorderedElementsAreArray(VessaToNative::Requests().begin(), VessaToNative::Requests().end()));

    const std::string guide = Files::ReadText(VINTORA_DOCS "/host-protocol.md");
    // The table runs from its header to the next blank line. Without that header substr throws, so
    // a renamed column fails the test instead of passing with an empty list.
    const std::size_t table = guide.find("| request |");
    std::vector<std::string> listed;
    for (const std::string& row : SplitLines(guide.substr(table, guide.find("\n\n", table) - table))) {
        // The search starts at 2 to step over the bar that opens the row, so first holds just the
        // first cell. Names in later cells are not counted.
        const std::string first = row.substr(0, row.find(" | ", 2));
        // One cell may name several requests. Each starts after a backquote at position at and
        // ends before the next one, which gives the length as end - at - 1.
        for (std::size_t at = first.find("`u2n_"); at != first.npos; at = first.find("`u2n_", at + 1)) {
            listed.push_back(first.substr(at + 1, first.find('`', at + 1) - at - 1));
        }
    }
    EXPECT_THAT(listed, UnorderedElementsAreArray(VessaToNative::Requests().begin(), VessaToNative::Requests().end()));
}

TEST_F(SessionTest, DoorGuidesFollowTheVenuePartWhichEachVenueKeepsForItself) {
    // Guides are looked up by number, so the object called A must be passed over without an error.
    for (const char* name : {"3", "4", "7", "A"}) SceneObject::Create(name)->SetTag("Interact");
    // Each expected text is the venue part followed by the guides on show: "234" is part 2 with
    // guides 3 and 4, and "34" is part 3 with guide 4 alone. Part 1, set for another's venue,
    // switches the guides at once, while the user's own part stays 3. The list of the two parts
    // can be written to, but its length is fixed.
    Lua(R"(local function Shown() return (Player.guideObjects[3].activeSelf and "3" or "") .. (Player.guideObjects[4].activeSelf and "4" or "") end
        for _, case in ipairs{{"c", "034"}, {"m", "234"}, {"s", "13"}, {"l", "34"}} do
            Player:SetVenueSize(case[1])
            Bridge:InitFinish(false)
            assert(Player:GetCurrentVenue() .. Shown() == case[2], case[1])
        end
        Player.IsOthers = 1 Player:SetCurrentVenue(1) Player.IsOthers = 0
        assert(Player:GetCurrentVenue() == 3 and Shown() == "3")
        local venues = Player.getPlayerData.currentVenue
        assert(#venues == 2 and venues[1] == 3 and venues[2] == 1)
        venues[1] = 2 assert(Player:GetCurrentVenue() == 2)
        assert(not pcall(function() venues[3] = 1 end) and not pcall(function() venues[2] = nil end) and #venues == 2)
        Player.guideObjects = {} Player:SetCurrentVenue(3) Player:InitGuideObjects())");

    // The position lies one unit away from the given point and at the same height, so the shift is
    // purely horizontal.
    const Vector3 born = PlayerManager::GetSceneBornPosition({1, 2, 3}, Quaternion(), 1, 2);
    EXPECT_NEAR(Distance(born, Vector3{1, 2, 3}), 1, 1e-4);
    EXPECT_EQ(born.y, 2);
}

TEST_F(SessionTest, TheTearDownUnloadsTheBundlesAndKeepsWhatCameFromThem) {
    MountContent(folder, {{"Text/a.txt", "kept"}, {"Text/b.txt", "late"}});
    Tessel::ResourceManager::Initialize();
    const auto root = SceneObject::Create("UIRoot");
    Lua("text = V.Tessel.ResourceManager.LoadAsset('a.txt', Vessa.TextAsset)");
    // Makes sure that a bundle is loaded at all; otherwise the count of 0 after the tear-down
    // would prove nothing.
    ASSERT_GT(AssetBundle::LoadedCount(), 0u);
    Lua("Bridge:QuitPost()");
    EXPECT_FALSE(root);
    EXPECT_EQ(AssetBundle::LoadedCount(), 0u);
    // Some frames go by before the text is read again, so that an asset destroyed with a delay
    // would be noticed.
    RunFrames(5);
    EXPECT_EQ(FromValue<Ref<TextAsset>>(Lua("return text"))->Text(), "kept");
    EXPECT_THAT(log.errors, IsEmpty());
}

using NoHostTest = EngineTest;

TEST_F(NoHostTest, RequestsAreSkippedButKeepTheirOtherEffects) {
    // HostTest does this in its constructor, but this fixture is a plain EngineTest. The handler
    // and the venue type must be stored even though no request goes out.
    RegisterBridgeTypes();
    Lua(R"(local Bridge, Player = V.VessaToNative.Instance, V.PlayerManager.Instance
        Bridge:u2n_get_space_type("", print) Bridge:Stroll("")
        Player.IsOthers = 1 Bridge:Quit()
        assert(Bridge.OnHandleSpaceType == print and Player.EnterVintType == 4 and Player.IsOthers == 1))");
    EXPECT_THAT(log.errors, IsEmpty());
}

class ServerListThreadsTest : public HostTest {
protected:
    ServerListThreadsTest() {
        ServerListManager::Instance().SetRequestServerUrl(server.Url("/list"));
        Lua("Bridge.OnHandleGetToken = Noting('server')");
    }

    /// What the scripts are told when the service answers the token like this.
    std::string Exchange(TestServer::Reply reply) {
        server.On("/list", std::move(reply));
        Tell("n2u_set_user_token", "to/ken");
        // Counted after Tell, so that a line logged while sending is not mistaken for the reply.
        // The next new line ends the wait.
        const std::size_t logged = log.lines.size();
        EXPECT_TRUE(RunUntil([&] { return log.lines.size() > logged; }));
        return Join(Notes(), " ");
    }

    TestServer server;
};

TEST_F(ServerListThreadsTest, EachKindOfReplyReachesTheUserOrTheScripts) {
    const std::string incomplete = "ShowMegBox(250024,1003,250023,250022) ";
    // The order matters, because the last address is kept: the reply without a list shows a
    // message and still reports b from the row before. In the second row b is the first entry with
    // both a true recommend, for which 1 counts, and an address. The reply that is itself a JSON
    // string is unpacked a second time.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"errorCode": 1, "securecode": "s", "serverInfoList": []})", "server()"},
        {R"({"errorCode": 1, "securecode": "s", "serverInfoList": [3, {"recommend": false, "serverAddress": "a"}, {"recommend": true},
            {"recommend": 1, "serverAddress": "b"}, {"recommend": true, "serverAddress": "c"}]})",
         "server(b)"},
        {R"({"errorCode": 2})", "ShowMegBox(250024,1004,250023,250022)"},
        {R"({"errorCode": 1, "securecode": "s"})", incomplete + "server(b)"},
        {R"("{\"errorCode\":1,\"sessionId\":\"s7\",\"serverInfoList\":[{\"recommend\":true,\"serverAddress\":80}]}")",
         incomplete + "server(80)"},
        {R"({"errorCode": 3})", ""},
        {"<html>", ""},
    };
    for (const auto& [reply, notes] : cases) EXPECT_EQ(Exchange({.body = reply}), notes) << reply;
    EXPECT_EQ(SensorsAnalyticsManager::Instance().session_id, "s7");
    EXPECT_EQ(server.Requests().at(0).body, R"({"msgId":1001,"msgBody":{"token":"to/ken"}})");
    EXPECT_THAT(log.errors, IsEmpty());

    // The body is one that succeeded above, so the status alone makes this reply fail.
    EXPECT_EQ(Exchange({.status = 500, .body = cases[0].first}), "");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("500")));
}

TEST_F(ServerListThreadsTest, NeitherTheTokenNorTheSecureCodeIsLogged) {
    Lua("Bridge.OnHandleGetToken = function() error('cannot use ' .. Player.UserToken) end");
    // The replies vary how the secret is written: with spaces and an escaped quote, inside a JSON
    // string, cut off before its closing quote, as a number, and as the token with and without an
    // escaped slash. The word rest must survive, which shows that the reply is still logged and
    // only masked.
    for (const char* reply :
         {R"({"errorCode":1,"securecode":"hidden","rest":1})", R"({"securecode" : "a\"hidden, }","rest":1})",
          R"("{\"Securecode\":\"a\\\"hidden\",\"rest\":1}")", R"({"rest":1,"securecode":"hidden)",
          R"({"securecode":424242,"rest":1})", R"({"echo":"to\/ken","again":"to/ken","rest":1})"}) {
        log.lines.clear();
        Exchange({.body = reply});
        EXPECT_THAT(Join(log.lines, "\n"), AllOf(HasSubstr("rest"), Not(HasSubstr("hidden")), Not(HasSubstr("424242")),
                                                 Not(HasSubstr("/ken"))));
    }
    // Just the first reply has errorCode 1 and gets as far as the handler, hence a single error,
    // in which *** takes the place of the token.
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("cannot use ***")));
}

}  // namespace

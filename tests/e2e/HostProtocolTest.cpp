/*
 * Drives the real host through its line protocol: JSON messages go in on stdin, requests come out
 * on stdout, and the log is read separately. A script callback registered at start runs the text
 * of each avatar message as Lua, which gives the tests a way to call the bridge and the player
 * manager. `Launch` brings the host to the point where that callback exists, so it comes before
 * `Run`, `ShowVenue` and `Requests`; a test that uses `Start` alone has to supply the host type
 * itself.
 */
#include "packagefs/TestContent.h"
#include "support/HostProcess.h"
#include "support/TestServer.h"

namespace {

// The whole output line with its line break, so that concatenated requests can be compared with
// the output exactly.
std::string Request(std::string_view method, std::string_view argument = {}) {
    return Json::Object({{"method", method}, {"arg", argument}}).Dump() + "\n";
}

/// The real program, with scripts that run whatever the host sends as the avatar's address.
class HostProtocolTest : public testing::Test {
protected:
    // Starts without an answer for the host type, so the launch stops there until one is sent.
    void Start(std::vector<std::string> arguments = {}) {
        // `showGuide` serves as the scripts' way to report: its text comes out as a
        // `u2n_show_guide` request. The venue trigger reports the style and mode in this way
        // instead of loading anything.
        BuildContent(folder.Path(), {{"Lua/Common/Main.lua", ""},
                                     {"Lua/Lumo/HotfixMain.lua", "HotfixMain = {Start = function() end}"},
                                     {"Lua/GameMain.lua", R"(
            Bridge, Player = Vintora.VessaToNative.Instance, Vintora.PlayerManager.Instance
            function OnTriggerChangeShowRoom(style) Bridge:showGuide("load " .. style .. " in mode " .. Player.EnterVintType) end
            GameMain = {Start = function() Bridge:u2n_get_user_avatar("", function(source) assert(load(source))() end) end})"}});
        arguments.insert(arguments.end(),
                         {"--app", folder / "app", "--data", folder / "data", "--headless", "--size", "64x64"});
        // Replaces the host of an earlier start, if there is one.
        host.emplace(arguments);
    }
    void Launch(std::vector<std::string> arguments = {}) {
        arguments.push_back("--answers");
        arguments.push_back(
            folder.Write("answers.json", R"({"u2n_get_host_type": {"method": "n2u_set_host_type", "arg": 4}})"));
        Start(arguments);
        // The avatar request comes from `GameMain.Start`, so once it is seen, the callback that
        // runs the sent source is in place.
        ASSERT_TRUE(host->WaitForOutput(Request("u2n_get_user_avatar"))) << host->Log();
    }

    void Tell(std::string_view method, std::string_view argument = {}) {
        host->Send(Json::Object({{"object", "GameObject"}, {"method", method}, {"arg", argument}}).Dump());
    }
    // A source that does not compile or that fails raises a Lua error in the host; it does not
    // fail the test by itself.
    void Run(std::string_view source) { Tell("n2u_set_user_avatar", source); }
    void ShowVenue(int style, int others) {
        Tell("n2u_setTreasureList", Format(R"({{"styleNo": {0}, "others": {1}, "data": []}})", style, others));
    }

    /// The requests that the messages sent so far have led to, since the last call.
    std::string Requests() {
        const std::string mark = Request("u2n_hideLoading");
        // The first call starts behind the avatar request of the launch, later ones behind the
        // previous marker. Without this offset `find` would stop at the old marker again.
        const std::size_t from = std::max(
            seen_, host->Output().find(Request("u2n_get_user_avatar")) + Request("u2n_get_user_avatar").size());
        // Sent last as a marker: what the earlier messages led to stands before its request in the
        // output.
        Run("Bridge:HideLoading()");
        EXPECT_TRUE(host->WaitForOutput(mark)) << host->Log();
        seen_ = host->Output().find(mark, from) + mark.size();
        return host->Output().substr(from, seen_ - mark.size() - from);
    }

    TempFolder folder;
    std::optional<HostProcess> host;

private:
    // Position just behind the last marker in the current host's output. `Start` does not reset
    // it.
    std::size_t seen_ = 0;
};

TEST_F(HostProtocolTest, TheLaunchWaitsForTheHostTypeWhateverElseComes) {
    Start();
    ASSERT_TRUE(host->WaitForOutput(Request("u2n_get_host_type")));
    // In turn: an object that is not closed, a value that is no object, very deep nesting, a field
    // of the wrong type, an unknown object and an unknown method. Two of them carry a secret,
    // which the log must not repeat even when it complains about the line.
    for (const std::string& line : {std::string("{\"arg\": \"s3cret\""), std::string("[1]"), std::string(20'000, '['),
                                    std::string(R"({"object": 1, "method": "x"})"),
                                    std::string(R"({"object": "Nobody", "method": "x", "arg": "s3cret"})"),
                                    std::string(R"({"method": "n2u_nothing"})")}) {
        host->Send(line);
        ASSERT_TRUE(host->WaitForLog("[error] ")) << line;
    }
    const std::string reminder = R"(the launch waits for the host type: send )"
                                 R"({"object":"GameObject","method":"n2u_set_host_type","arg":"4"} on stdin)";
    ASSERT_TRUE(host->WaitForLog(reminder)) << host->Log();
    EXPECT_THAT(host->Log(), Not(HasSubstr("InitAppHostType Complete")));

    Tell("n2u_set_host_type", "2");
    ASSERT_TRUE(host->WaitForOutput(Request("u2n_get_user_avatar"))) << host->Log();
    // The stray text is written to stdout by the script, yet the exact comparison below has no
    // place for it: stdout belongs to the protocol alone.
    Run("io.write('stray') io.flush() Bridge:showGuide('type ' .. Vintora.GlobalSetting.AppHostType)");
    Tell("n2u_loginout_back");
    EXPECT_EQ(host->Wait(), 0);
    EXPECT_EQ(host->Output(), Request("u2n_get_host_type") + Request("u2n_Get_DeviceInformation") +
                                  Request("u2n_get_user_avatar") + Request("u2n_show_guide", "type 2") +
                                  Request("u2n_quit"));
    EXPECT_THAT(host->Log(), Not(HasSubstr("s3cret")));
    // The first and the last occurrence are at the same place only if there is just one.
    EXPECT_EQ(host->Log().find(reminder), host->Log().rfind(reminder)) << "said once";
}

TEST_F(HostProtocolTest, TheTokenLeadsToAGameServerAndIntoNoLogOrReport) {
    TestServer server;
    server.Serve(
        "/list",
        R"({"errorCode": 1, "securecode": "c0de", "serverInfoList": [{"recommend": true, "serverAddress": "game:1"}]})");
    server.Serve("/report", "");
    Launch({"--set", "reportErrorUrl=" + server.Url("/report")});
    // The callback receives the server's address from the list, not the token, and then raises an
    // error that contains the token. That forces the secret towards the log and the report.
    Run("Vintora.ServerListManager.Instance:SetRequestServerUrl('" + server.Url("/list") + R"(')
        Bridge:u2n_get_user_token("", function(address) Bridge:showGuide(address) error("failed with " .. Player.UserToken) end))");
    ASSERT_TRUE(host->WaitForOutput(Request("u2n_get_user_token")));
    Tell("n2u_set_user_token", "s3cret");
    ASSERT_TRUE(host->WaitForOutput(Request("u2n_show_guide", "game:1"))) << host->Log();
    EXPECT_THAT(server.Requests("/list").at(0).body, HasSubstr("s3cret"));

    Run("for call = 1, 5 do Vintora.Logger.CheckReportError() end");
    ASSERT_TRUE(RunUntil([&] { return !server.Requests("/report").empty(); }));
    Run("Bridge:RealQuit()");
    EXPECT_EQ(host->Wait(), 0);
    // `***` must stand where the token was, which shows that the error did arrive in both texts
    // and was masked, not dropped. The list's `securecode` must be missing as well.
    for (const std::string& text : {host->Log(), server.Requests("/report").at(0).body}) {
        EXPECT_THAT(text, AllOf(HasSubstr("failed with ***"), Not(HasSubstr("s3cret")), Not(HasSubstr("c0de"))));
    }
}

TEST_F(HostProtocolTest, AVenueIsLoadedOnlyWhenItIsAnothersOrHasChanged) {
    Launch();
    ShowVenue(7, 0);
    EXPECT_EQ(Requests(), Request("u2n_show_guide", "load 7 in mode 1"));
    // The same own venue with the same style leads to no second load.
    ShowVenue(7, 0);
    EXPECT_EQ(Requests(), "");
    // A change of style only asks for the treasure list; the load follows when that list arrives,
    // now in mode 2.
    Tell("n2u_changeVenueStyle", "8");
    ShowVenue(8, 0);
    EXPECT_EQ(Requests(), Request("u2n_getTreasureList") + Request("u2n_show_guide", "load 8 in mode 2"));
    ShowVenue(9, 1);
    EXPECT_EQ(Requests(), Request("u2n_show_guide", "load 9 in mode 0"));
}

TEST_F(HostProtocolTest, QuitGoesBackOrHomeWhereThereIsAWayBack) {
    Launch();
    // The state is pasted behind `2, `, so it fills `IsOthers` and `EnterNum`. The like then
    // spells out others, mode and style after quitting: `137` means still at another's, mode 3,
    // style 7, while `004` means own venue, mode 0, style 4. `127` is the state as it was set, so
    // there `Quit` changed nothing.
    const std::pair<const char*, std::string> cases[] = {
        {"1, '0'", Request("u2n_stroll_back") + Request("u2n_like", "137")},
        {"1, '1'", Request("u2n_show_guide", "load 4 in mode 2") + Request("u2n_like", "004")},
        {"1, '9'", Request("u2n_like", "127")},
        {"0, '1'", Request("u2n_show_guide", "load 4 in mode 3") + Request("u2n_like", "004")},
    };
    for (const auto& [state, requests] : cases) {
        Run(
            Format("Player.EnterVintType, Player.IsOthers, Player.EnterNum = 2, {0} Player:SetStyleNo(7) Bridge:Quit() "
                   "Bridge:GiveLike(Player.IsOthers .. Player.EnterVintType .. Player:GetStyleNo())",
                   state));
        EXPECT_EQ(Requests(), requests) << state;
    }
}

TEST_F(HostProtocolTest, QuitClosesTheModuleWhereThereIsNone) {
    for (const auto& [others, spaceType, style] : {std::tuple(1, "2", 7), {0, "1", 4}, {0, "0", 7}}) {
        // Every case ends its host by quitting, so each needs a new launch.
        Launch();
        Tell("n2u_set_space_type", spaceType);
        ShowVenue(style, others);
        Run("Bridge:QuitPost() Bridge:Quit()");
        EXPECT_EQ(host->Wait(), 0);
        EXPECT_THAT(host->Output(), testing::EndsWith(Request("u2n_quit")));
        EXPECT_THAT(host->Log(), HasSubstr("===== QuitPost ======"));
    }
}

}  // namespace

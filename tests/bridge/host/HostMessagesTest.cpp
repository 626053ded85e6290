/*
 * Plays the host's side of the bridge: messages are sent by name to the receiving object, and the
 * tests look at what the scripts were told, what was requested in return and what the session
 * state became. Tell delivers a message and Notes drains the shared list of requests and script
 * calls, so it has to be read after each step that is judged by itself. Good answers, odd JSON,
 * unusable input and failing scripts are covered in turn. An unusable message must cost one logged
 * error and leave the session as it was.
 */
#include "bridge/analytics/SensorsAnalyticsManager.h"
#include "bridge/host/HostTest.h"
#include "core/settings/GlobalSetting.h"
#include "engine/base/Text.h"
#include "engine/reflect/TypeInfo.h"

namespace {

using HostMessagesTest = HostTest;

// The requests come first because they leave the handlers that the later answers call. Reading
// Notes here also empties the list before the table of cases starts.
TEST_F(HostMessagesTest, AnswersReachTheHandlersThatTheRequestsLeft) {
    Lua(R"(Bridge:u2n_get_space_type("s", Noting("space"))
           Bridge:u2n_get_user_avatar("a", Noting("head"))
           Bridge:CheckPermission("p", Noting("permission"))
           V.NativeToVessa.OnHaldAppHostType:Add(Noting("hostType")))");
    EXPECT_THAT(Notes(), ElementsAre("u2n_get_space_type:s", "u2n_get_user_avatar:a", "u2n_check_permission:p"));

    // The rows share one session and run in order. Permission 0 tells the scripts nothing, while 1
    // calls the handler and then asks for the treasure list. A share counts only for activityType
    // 0, given as a number or as text, and the activity can restrict shareType: 100024 passes with
    // 3 and not with 2. A null activityId is passed on as 0.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"n2u_set_host_type", "abc", "hostType()"},
        {"n2u_set_space_type", "0", "space(0)"},
        {"n2u_set_user_avatar", "http://a/b.png", "head(http://a/b.png)"},
        {"n2u_permission_result", "0", ""},
        {"n2u_permission_result", "1", "permission(1) u2n_getTreasureList:"},
        {"n2u_changeVenueStyle", "7", "u2n_getTreasureList:"},
        {"n2u_loginout_back", "", "u2n_quit:"},
        {"n2u_pay_result", "ignored", "PendantPayResult()"},
        {"n2u_close_player", "", ""},
        {"n2u_showBigImageSuccess", R"({"activityId": "12"})", "ActivityShareSuccess(12)"},
        {"n2u_showBigImageSuccess", R"({"activityId": null})", "ActivityShareSuccess(0)"},
        {"n2u_activity_share_success", R"({"activityType": 0, "activityId": 100026, "shareType": 2})",
         "ActivityShareSuccess(100026)"},
        {"n2u_activity_share_success", R"({"activityType": "0", "activityId": 100024, "shareType": 3})",
         "ActivityShareSuccess(100024)"},
        {"n2u_activity_share_success", R"({"activityType": 0, "activityId": 100027})", "ActivityShareSuccess(100027)"},
        {"n2u_activity_share_success", R"({"activityType": 0, "activityId": 100024, "shareType": 2})", ""},
        {"n2u_activity_share_success", R"({"activityType": 1, "activityId": 5})", ""},
        {"n2u_Post_DeviceInformation", R"({"os_vers": 14, "model": "P", "dev_id": null})", ""},
    };
    for (const auto& [method, argument, notes] : cases) {
        Tell(method, argument);
        EXPECT_EQ(Join(Notes(), " "), notes) << method << " " << argument;
    }
    EXPECT_THAT(log.errors, IsEmpty());
    // The host type "abc" is no number, yet it logs no error and the type reads 4.
    EXPECT_EQ(GlobalSetting::AppHostType, 4);
    EXPECT_EQ(Lua("return Player:GetVenueSize() .. Player.EnterVintType .. Player.PhotoUrl"),
              Value("s2http://a/b.png"));
    // The os_vers of 14 also serves as dev_os, and the null dev_id becomes empty text, which gives
    // "vint" + "14" + "" + "P".
    const auto& analytics = SensorsAnalyticsManager::Instance();
    EXPECT_EQ(analytics.logstore + analytics.dev_os + analytics.dev_id + analytics.dev_model, "vint14P");
}

TEST_F(HostMessagesTest, TheShowroomListFillsItsRecordsByFileType) {
    std::vector<Ref<TreasureData>> treasures;
    // The subscription has to stay in scope while the message is handled, since the records are
    // captured through it.
    const Subscription listener =
        NativeToVessa::OnTreasureList.Subscribe([&](std::vector<Ref<TreasureData>> list) { treasures = list; });
    // Of the five entries "stray" is dropped without an error, so four records arrive. A type 2
    // entry with a first image becomes type 1 and shows that image; with a null one it stays type
    // 2. A missing or null position reads as -1. The null commodity still yields a record, of type
    // 0, and accounts for both errors.
    Tell("n2u_setTreasureList",
         R"({"styleNo": "7", "others": 0, "showroomScale": "m", "maxShowroomScale": "l", "roomId": 99, "data": [
        {"commodity": {"name": "Vase", "typeMarket": "2", "typeFile": 1}, "showImage": "p.png", "position": 3, "preSale": "x",
         "treasureSku": {"treasureId": 5, "operationType": 4}, "commoditySku": {"id": 6, "amountNumber": 7, "number": "8"}},
        "stray",
        {"commodity": {"typeFile": 2, "coverGifVideo": "v.mp4", "gifFirstImageUrl": "first.png"}, "commoditySku": {"id": 1}},
        {"commodity": {"typeFile": 2, "coverGifVideo": "v.mp4", "gifFirstImageUrl": null}, "position": null},
        {"commodity": null}]})");

    std::vector<std::string> summaries;
    for (const auto& t : treasures) {
        summaries.push_back(Format("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}{8}{9}{10}", t->id, t->name, t->fileType,
                                   t->showImage, t->coverGifVideo, t->position, t->treasureId, t->productType,
                                   t->operationType, t->amountNumber, t->commodityNumber));
    }
    // The last column joins four numbers: 2478 is product type 2, operation type 4, amount 7 and
    // commodity number 8.
    EXPECT_THAT(summaries, ElementsAre("6|Vase|1|p.png||3|5|2478", "||1|first.png|v.mp4|-1||0000",
                                       "||2||v.mp4|-1||0000", "||0|||-1||0000"));
    EXPECT_THAT(log.errors, ElementsAre("commodity is null", HasSubstr("tData.fileType == 0")));
    EXPECT_EQ(Lua("return Player:GetStyleNo() .. Player:GetVenueSize() .. Player:GetMaxVenueSize() .. "
                  "Player.getPlayerData:GetRoomId()"),
              Value("7ml99"));
}

TEST_F(HostMessagesTest, TheOwnersProfileFallsBackToTheUsersOwn) {
    Ref<TreasureInfoData> info;
    const Subscription listener =
        NativeToVessa::OnTreasureInfo.Subscribe([&](Ref<TreasureInfoData> given) { info = given; });
    // Without a vintUser the nickname and introduction come from user, and IsHaveVintUser stays
    // False. The star given as text becomes 3, true becomes 1, and the age that is absent becomes
    // 18.
    Tell(
        "n2u_chang_user_info",
        R"({"data": {"showroom": {"id": 1, "star": "3"}, "stared": true, "user": {"nickname": "Lin", "introduce": "hi"}}})");
    EXPECT_EQ(Format("{0} {1} {2} {3} {4} {5} {6}", info->id, info->star, info->stared, info->IsHaveVintUser,
                     info->VintNickName, info->VintIntroduce, info->VintAge),
              "1 3 1 False Lin hi 18");
    EXPECT_THAT(log.lines, Contains("----------- n2u_chang_user_info：showroom.name is null -------------"));

    // An unreadable age also falls back to 18, and an empty avatarId to 100001. The missing user
    // is merely logged as a line.
    Tell("n2u_chang_user_info", R"({"data": {"vintUser": {"nickname": "Mo", "age": "old", "avatarId": ""}}})");
    EXPECT_EQ(Format("{0} {1} {2} {3}", info->IsHaveVintUser, info->VintNickName, info->VintAge, info->VintAvatarId),
              "True Mo 18 100001");
    EXPECT_THAT(log.lines, Contains("----------- n2u_chang_user_info：user is null ------------- :  "));
}

TEST_F(HostMessagesTest, AMessageThatCannotBeUsedIsOneLoggedErrorAndChangesNothing) {
    Lua("Bridge.OnHandleSpaceType = Noting('space')");
    // Each row breaks one rule: others must be 0 or 1, styleNo a whole number, data a list or an
    // object as the message demands, and 99999999999 does not fit in 32 bits. The name init
    // belongs to a real method, but one that messages may not call.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"n2u_setTreasureList", R"({"styleNo": 7, "others": 2, "data": []})"},
        {"n2u_setTreasureList", R"({"styleNo": 7, "others": -1, "data": []})"},
        {"n2u_setTreasureList", R"({"styleNo": 7.5, "others": 1, "data": []})"},
        {"n2u_setTreasureList", R"({"styleNo": 7, "data": []})"},
        {"n2u_setTreasureList", R"({"styleNo": 7, "others": 0, "data": {}})"},
        {"n2u_chang_user_info", R"({"data": []})"},
        {"n2u_activity_share_success", R"({"activityType": 0})"},
        {"n2u_changeVenueStyle", "seven"},
        {"n2u_set_space_type", "99999999999"},
        {"n2u_unknown", ""},
        {"init", ""},
    };
    for (const char* method : {"n2u_setTreasureList", "n2u_chang_user_info", "n2u_showBigImageSuccess",
                               "n2u_Post_DeviceInformation", "n2u_activity_share_success"}) {
        // Adds empty text, JSON that is cut off, and 5000 nested arrays, which a parser without a
        // depth limit could answer with a stack overflow.
        for (const std::string& text : {std::string(), std::string("{\"a\":"), std::string(5000, '[')})
            cases.emplace_back(method, text);
    }
    for (const auto& [method, argument] : cases) {
        Tell(method, argument);
        // Taking the errors out for each case keeps one message with two errors from making up for
        // another with none.
        EXPECT_THAT(std::exchange(log.errors, {}), SizeIs(1)) << method << " " << argument;
    }
    EXPECT_THAT(Notes(), IsEmpty());
    EXPECT_THAT(LuaError("Player.IsOthers = 2"), HasSubstr("0 or 1"));
    EXPECT_EQ(Lua("return Player.IsOthers .. Player:GetStyleNo() .. Player.EnterVintType .. Player:GetCurrentVenue()"),
              Value("0110"));
}

TEST_F(HostMessagesTest, NoHandlerIsHarmedByAnyKindOfValueInAnyPlace) {
    // The # is replaced before the @, because the inner shapes contain @ themselves and would
    // otherwise keep it unfilled.
    const std::string shape =
        R"({"styleNo": 1, "others": 0, "roomId": @, "activityType": 0, "activityId": @, "shareType": @, "model": @, "data": #})";
    const char* data[] = {"@", R"([@, {"commodity": @, "position": @, "treasureSku": @, "commoditySku": @},
        {"commodity": {"typeFile": @, "name": @}, "treasureSku": {"operationType": @}, "commoditySku": {"number": @}}])",
                          R"({"showroom": @, "user": @, "vintUser": @, "stared": @})",
                          R"({"showroom": {"id": @, "star": @}, "vintUser": {"age": @}})"};
    int handlers = 0;
    for (const Member* member : TypeOf<NativeToVessa>().Members()) {
        if (!member->name.starts_with("n2u_") || !member->Allows(Message)) continue;
        ++handlers;
        // Among these are a number far outside any integer type, the largest unsigned 64-bit value
        // and a string that is not valid UTF-8.
        for (const char* value :
             {"null", "true", "-1e300", "18446744073709551615", "\"\"", "\"\xff\"", "[[]]", "{\"\": {}}"}) {
            Tell(member->name, value);
            // The token is plain text that goes on to the server service, so the JSON shapes would
            // add nothing but further tokens.
            if (member->name == "n2u_set_user_token") continue;
            for (const char* inner : data) Tell(member->name, ReplaceAll(ReplaceAll(shape, "#", inner), "@", value));
        }
    }
    // Guards the loop itself: if the name or permission filter stopped matching, nothing would be
    // tested. A handler that is added or removed has to change this number.
    EXPECT_EQ(handlers, 16);
    Notes();
    Tell("n2u_pay_result");
    EXPECT_THAT(Notes(), ElementsAre("PendantPayResult()"));
}

TEST_F(HostMessagesTest, ANamesakeInTheContentDoesNotTakeTheHostsMessages) {
    // The Lua host's object is older than a new receiver, as the start-up scene is in a real run.
    DestroyImmediate(NativeToVessa::Instance().Owner());
    // The child bears the name that Tell addresses and exists before the new receiver does. If the
    // message went to it, no note would appear.
    SceneObject::Create("GameObject")->GetTransform().SetParent(LumoManager::Instance().GetTransform());
    NativeToVessa::Instance().init();
    Tell("n2u_pay_result");
    EXPECT_THAT(Notes(), ElementsAre("PendantPayResult()"));
}

TEST_F(HostMessagesTest, AMissingScriptFunctionLeavesTheVenueChangePending) {
    Lua("OnTriggerChangeShowRoom = nil");
    Tell("n2u_setTreasureList", R"({"styleNo": 7, "others": 0, "data": []})");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("OnTriggerChangeShowRoom")));
    // The failed call must not count as an entry, so the type is still the one for a first visit.
    EXPECT_EQ(PlayerManager::Instance().EnterVintType, PlayerManager::kFirstEntry);

    // Leaving the user's own venue of another style goes home through the same function.
    EXPECT_THAT(LuaError("Bridge:Quit()"), HasSubstr("OnTriggerChangeShowRoom"));
    // Here the type is set before the script function is called, so it stays at kLeaving although
    // the call raised an error.
    EXPECT_EQ(PlayerManager::Instance().EnterVintType, PlayerManager::kLeaving);
}

}  // namespace

/*
 * Checks the tracking requests by letting them reach a local web server and reading back the host,
 * path and query. The fixture points the live and the test host settings at that server, and the
 * host type sent by the app decides between them. Scripts fill in the session fields and then send
 * an event; Sent waits until it arrives.
 */
#include "bridge/host/NativeToVessa.h"
#include "bridge/online/OnlineTest.h"
#include "engine/base/MainThread.h"
#include "engine/net/Uri.h"
#include "engine/platform/Application.h"
#include "support/TestServer.h"

namespace {

class Analytics : public OnlineTest {
protected:
    // Every name below "localhost" is the loopback interface.
    Analytics() {
        Application::SetSetting("analyticsHost", "live.localhost" + port);
        Application::SetSetting("analyticsTestHost", "trial.localhost" + port);
        Lua("analytics = V.SensorsAnalyticsManager.Instance");
        RunFrames(1);
    }

    TestServer::Request Sent(std::string_view call) {
        // Earlier requests are dropped first, so the one at index 0 belongs to this call.
        server.ForgetRequests();
        Lua(call);
        EXPECT_TRUE(RunUntil([&] { return !server.Requests().empty(); }));
        return server.Requests().at(0);
    }

    TestServer server;
    // Declared after server because its initializer reads the server's address, and members are
    // initialized in the order of declaration.
    const std::string port = Format(":{0}", Uri(server.Url()).Port());
};

TEST_F(Analytics, TheServerReceivesEveryFieldInOrderAndEscaped) {
    NativeToVessa::Instance().n2u_set_host_type("3");
    NativeToVessa::Instance().n2u_Post_DeviceInformation(
        R"({"os_vers": "13", "dev_id": "d+1", "model": "P 50", "manufacturer": "微软", "proj_ver": null})");
    const TestServer::Request request = Sent(R"(
        analytics:SetLocalData("store", "9", "wifi", "unused")
        analytics:SetServerUuIdData("u1", "Hubei")
        analytics.session_id, analytics.refer_url = "s1", "a://b?c=d&e#f"
        analytics:SendBannerEventTrack("170", "100012", "5", "6"))");

    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.headers.at("host"), "web-tracking-prd.live.localhost" + port);
    EXPECT_EQ(request.path, "/logstores/vint/track");
    // Comparing the whole text fixes the order as well as the escaping: the plus becomes %2B and a
    // space %20. The one time of 170 fills three fields, and the null proj_ver is sent as an empty
    // field.
    EXPECT_EQ(
        request.query,
        "APIVersion=0.6.0&os=13&os_vers=13&dev_id=d%2B1&manufacturer=%E5%BE%AE%E8%BD%AF&model=P%2050&proj_id=3"
        "&source=store&proj_ver=&session_id=s1&up_time=170&trace_id=0&accs_time=170&serv_time=170"
        "&event_type=click&ip=&user_uuid=u1&province=%20Hubei&netwk_typ=wifi&scene_id=&refer_id="
        "&refer_url=a%3A%2F%2Fb%3Fc%3Dd%26e%23f&refer_uuid=&duration=&button_id=100012&activity_id=5&banner_id=6");
}

TEST_F(Analytics, OtherHostTypesReportToTheTestStore) {
    NativeToVessa::Instance().n2u_set_host_type("1");
    const TestServer::Request request = Sent("analytics:SendActivityViewTrack('170', 'hall', '12', '5')");
    EXPECT_EQ(request.headers.at("host") + request.path,
              "web-tracking-test.trial.localhost" + port + "/logstores/test/track");
    // No device information was posted here, so os has the editor's value.
    EXPECT_THAT(request.query,
                AllOf(HasSubstr("&os=VessaEditor&"), HasSubstr("&event_type=view&"), HasSubstr("&scene_id=hall&"),
                      HasSubstr("&duration=12&button_id=&activity_id=5&")));
}

TEST_F(Analytics, WithoutAHostNothingIsSent) {
    Application::SetSetting("analyticsTestHost", "");
    NativeToVessa::Instance().n2u_set_host_type("1");
    // With this project a request would reach the server whatever the host.
    SetGlobal("project", Format("127.0.0.1{0}/", port));
    Lua("analytics.project = project analytics:SendClickEventTrack('1', 'unsent')");
    // The wait matters, as an empty list could otherwise mean that the request was still on its
    // way.
    EXPECT_TRUE(RunUntil([] { return !InFlight::Any(); }));
    EXPECT_THAT(server.Requests(), IsEmpty());
    // The same project does reach the server once a host is set, so it was the empty host that
    // held back the first event.
    EXPECT_THAT(Sent("analytics.host = 'x' analytics:SendClickEventTrack('2', 'sent')").query, HasSubstr("=sent&"));
}

TEST_F(Analytics, TheScriptsGetTheDeviceFieldsInTheirOwnOrder) {
    // Without the script function the call raises an error that names it.
    EXPECT_THAT(LuaError("analytics:SetServerDeviceInformation()"), HasSubstr("SetDeviceInformation"));
    EXPECT_EQ(Lua(R"(
        function SetDeviceInformation(...) told = table.concat({...}, ",") end
        analytics:SetNativeData("os", "id", "model", "maker", "13", "2.0")
        analytics.session_id, analytics.event_type = "s1", "view"
        analytics:SetServerDeviceInformation()
        return told)")
                  .AsText(),
              "os,13,id,model,maker,3,2.0,s1,view,");
}

}  // namespace

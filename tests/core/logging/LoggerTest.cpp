#include <thread>

#include "core/CoreTest.h"
#include "core/logging/Logger.h"
#include "core/logging/LoggerHelper.h"
#include "core/settings/URLSetting.h"
#include "engine/base/Text.h"
#include "engine/platform/Device.h"
#include "support/TestServer.h"

namespace {

class LoggerThreadsTest : public CoreTest {
protected:
    LoggerThreadsTest() { URLSetting::REPORT_ERROR_URL = server.Url("/report"); }

    static void Check(int times) {
        for (int call = 0; call < times; ++call) Logger::CheckReportError();
    }
    std::string Report(std::size_t number) {
        EXPECT_TRUE(RunUntil([&] { return Check(5), server.Requests().size() >= number; }));
        return server.Requests().at(number - 1).body;
    }

    TestServer server;
};

TEST_F(LoggerThreadsTest, ErrorsReachTheServerInBatchesOneUploadAtATime) {
    server.On("/report", TestServer::Reply{.fault = TestServer::Fault::Silence});
    Device::Facts().model = "Phone";
    Device::Facts().uniqueIdentifier = "id";
    Lua("V.Logger.clientVerstion = '1.2'; V.Logger.loginUid = '7'; V.Logger.LogError('first')");
    Check(4);
    Logger::Assert(false, "second");
    Logger::Assert(true, "never");
    Check(1);
    Logger::LogError("third");

    const std::string head =
        "clientversion:1.2 uid: 7 device:Phone/id ip: platname: platChannel:outnet scenename:Launch "
        "debug_build_ver:KEL_ALPHA_1 \n ";
    EXPECT_EQ(Report(1), head + "first  | \n" + head + "Assert failed! Message:\nsecond  | \n");
    Check(20);
    Logger::LogError("fourth");
    server.Resume();
    EXPECT_EQ(Report(2), head + "third  | \n" + head + "fourth  | \n");
}

TEST_F(LoggerThreadsTest, AnUnsetOrDeadAddressLosesItsBatchButNotTheLaterOnes) {
    for (const std::string& url : {std::string(), TestServer::DeadUrl()}) {
        URLSetting::REPORT_ERROR_URL = url;
        Logger::LogError("lost");
        Check(5);
    }
    URLSetting::REPORT_ERROR_URL = server.Url("/report");
    Logger::LogError("kept");
    EXPECT_THAT(Report(1), AllOf(HasSubstr("kept"), Not(HasSubstr("lost"))));
}

TEST_F(LoggerThreadsTest, EngineErrorsAreReportedWithTheirStacksAndWithoutSecrets) {
    LoggerHelper::Instance().Startup();
    Log::Warning("harmless");
    Guarded([&] { Lua("local function broken() error('bad s3cret') end broken()"); });
    Log::Conceal("s3cret");
    EXPECT_THAT(Report(1), AllOf(HasSubstr("bad ***"), HasSubstr("'broken'"), Not(HasSubstr("harmless"))));
}

TEST_F(LoggerThreadsTest, LinesOfOtherThreadsAreReplayedOnceAndInOrder) {
    constexpr int kLines = 500;
    const auto write = [](const char* name) {
        for (int line = 0; line < kLines; ++line) Logger::LogToMainThread(Format("{0}{1}", name, line));
    };
    const std::jthread a(write, "a"), b(write, "b");
    ASSERT_TRUE(RunUntil([&] { return log.lines.size() >= 2 * kLines; }));
    RunFrames(2);
    std::map<char, int> next;
    for (const std::string& line : log.lines) ASSERT_EQ(ParseInt(line.substr(1)), next[line[0]]++);
    EXPECT_EQ(next['a'], kLines);
}

}  // namespace

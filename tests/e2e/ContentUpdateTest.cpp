/*
 * Builds small versions of an app with the content tool, launches the real host on them and judges
 * the outcome by its log. `address` is written into the configuration by each build, so a test has
 * to set it before building. Builds go to `shipped`, which is the app, or to `cdn`, which a server
 * offers as updates. Launches in one test share a data folder, so an update downloaded by one
 * launch is there for the next.
 */
#include <algorithm>
#include <atomic>
#include <csignal>

#include "engine/base/Text.h"
#include "engine/platform/Files.h"
#include "packagefs/TestContent.h"
#include "support/HostProcess.h"
#include "support/TestServer.h"
#include "support/TestSupport.h"
#include "support/TestZip.h"

namespace {

// It follows the return value in `Lua/B.lua` as a Lua comment, so it leaves the result alone and
// gives `FlipABitOf` a stretch of bytes to look for.
constexpr std::string_view kRemark = "-- long enough to be found in a package";

/// The same for plain and for scrambled bytes, since the key repeats every 8 of them.
Bytes WithoutKey(ByteSpan bytes) {
    Bytes differences;
    // With a key byte k, (a ^ k) ^ (b ^ k) is a ^ b, so the key drops out wherever the text lies
    // in the file. The result is 8 bytes shorter than the input.
    for (std::size_t i = 8; i < bytes.size(); ++i) differences.push_back(bytes[i] ^ bytes[i - 8]);
    return differences;
}

// The text must be longer than 8 bytes, since a shorter one has no differences and would match at
// the start of any file.
void FlipABitOf(std::string_view text, const std::string& package) {
    Bytes bytes = Files::Read(package);
    // Entry n of the differences comes from bytes n and n + 8, so the match position is also the
    // position of the text's first byte in the package. If nothing matches, `at` throws on the
    // next line and the file stays as it was.
    const std::size_t at = AsText(WithoutKey(bytes)).find(AsText(WithoutKey(AsBytes(text))));
    bytes.at(at) ^= 1;
    Files::Replace(package, bytes);
}

// The result keeps a view, not a copy, so the text behind `part` has to outlive it.
auto HasPart(std::string_view part) {
    return [part](std::string_view line) { return line.find(part) != line.npos; };
}

/// The real tool, the real host and a real server.
class ContentUpdate : public testing::Test {
protected:
    void Source(const std::string& path, std::string_view text) const {
        folder.Write("source/Assets/AssetsPackage/" + path, text);
    }
    /// A version whose scripts print it and quit.
    void WriteSource(int version) const {
        const auto source = [&](const std::string& path, std::string_view text) { Source(path, text); };
        source("Config/gameCfg.txt",
               Format("[GameSetting]\ncdnUrl={0}\n[GlobalSetting]\nopenGameUpdate=true\n", address));
        source("Lua/Common/Main.lua", "function Update() end function LateUpdate() end function FixedUpdate() end");
        source("Lua/Lumo/HotfixMain.lua", "HotfixMain = {Start = function() end, Stop = function() end}");
        // `A` gives the version and `B` its negative, so version 2 prints `running 2-2`. A mixture
        // of two versions would print something like `running 2-1`, which the tests would notice.
        source("Lua/A.lua", Format("return {0}", version));
        source("Lua/B.lua", Format("return -{0} {1}", version, kRemark));
        // Quitting from the script is what lets `Launch` wait for the host to end by itself.
        source("Lua/GameMain.lua", R"(GameMain = {Start = function()
            Vintora.Vessa.Application.Quit()
            print('running ' .. require('A') .. require('B'))
        end})");
    }
    /// Builds that version into `out`.
    void Build(int version, const std::string& out) {
        WriteSource(version);
        ChildProcess build(
            {tool, "build", folder / "source", folder / out, "--res-version", Format("1.0.{0}", version)});
        // A failed assertion leaves only this method; the calling test goes on.
        ASSERT_EQ(build.Wait(), 0) << build.Log();
    }

    // The prepared answer supplies the host type, which the launch would otherwise wait for on its
    // input. `app` is read at each call, so a test can switch to another app between launches.
    std::vector<std::string> HostArguments() const {
        const std::string answers = folder.Write(
            "answers.json",
            R"({"u2n_get_host_type": {"object": "GameObject", "method": "n2u_set_host_type", "arg": "4"}})");
        return {"--app", app, "--data", folder / "data", "--answers", answers, "--headless", "--size", "320x180"};
    }
    std::string Launch() const {
        HostProcess host(HostArguments());
        EXPECT_EQ(host.Wait(), 0) << host.Log();
        return host.Log();
    }

    TempFolder folder;
    const std::string tool = ProgramPath("vintora-content");
    // Its initial value uses `folder`, so it has to be declared after it.
    std::string app = folder / "shipped/app";
    std::string address;
};

TEST_F(ContentUpdate, AnAppInAZipFollowsNginxThroughThreeVersions) {
    // The server is a temporary that is gone at the end of the statement; only its address is
    // kept, for nginx to listen on.
    address = TestServer().Url();
    // Doubled braces come out of `Format` as single ones. Without a daemon or a master process,
    // nginx stays the one process that `ChildProcess` started and can watch.
    const std::string configuration =
        folder.Write("nginx.conf", Format(R"(daemon off; master_process off; pid nginx.pid;
        events {{}}
        http {{
            access_log access.log;
            client_body_temp_path t; proxy_temp_path t; fastcgi_temp_path t; uwsgi_temp_path t; scgi_temp_path t;
            server {{ listen {0}; root cdn/server; }}
        }}
        error_log stderr notice;)",
                                          ReplaceAll(address, "http://", "")));
    ASSERT_TRUE(Files::Exists(VINTORA_NGINX)) << VINTORA_NGINX << " is missing: ./test.sh unpacks it there";
    ChildProcess nginx({VINTORA_NGINX, "-p", folder.Path(), "-c", configuration, "-e", "stderr"});
    ASSERT_TRUE(nginx.WaitForLog("nginx/")) << nginx.Log();

    Build(1, "shipped");
    const Bytes package = Files::Read(app + "/AssetBundles/Package0.sfp");
    // From here on the app is this archive, which holds the package uncompressed, and no longer
    // the folder it was built in.
    app = folder.Write("base.apk", StoredZip({{"assets/AssetBundles/Package0.sfp", std::string(AsText(package))}}));
    // The server starts with the version that was shipped, so the first launch has nothing to
    // update.
    Build(1, "cdn");
    EXPECT_THAT(Launch(), HasSubstr("running 1-1"));
    // Between versions only `A` and `B` change, hence the 2 resources. The log must show the
    // update before the resource manager starts, and the scripts only after that.
    for (const int version : {2, 3}) {
        Build(version, "cdn");
        const std::string log = Launch();
        EXPECT_TRUE(
            HasInOrder(log, {"] InitUpdater: ", "2 resources to update...", "ResourceManager.Initialize()",
                             "TolvexApiInit.Init()", "] StartCheckUpdate: ", Format("running {0}-{0}", version)}))
            << log;
    }
    // Nothing is new on the server now, so version 3 comes from the data folder.
    EXPECT_THAT(Launch(), HasSubstr("running 3-3"));
    // Four version files, and twice a file map and two scripts.
    EXPECT_THAT(SplitLines(Files::ReadText(folder / "access.log")), SizeIs(10));
}

TEST_F(ContentUpdate, AfterAKillInMidDownloadTheNextLaunchStartsOnTheNewVersion) {
    TestServer server;
    address = server.Url();
    Build(1, "shipped");
    Build(2, "cdn");
    server.ServeFolder(folder / "cdn/server");
    std::atomic<int> requests = 0;
    server.Tamper([&](const auto&, TestServer::Reply& reply) {
        // An update asks for the version file, the file map and then two scripts, so the fourth
        // request is the second script. Its stall holds the download open, with one script already
        // fetched, until the kill.
        if (++requests == 4) reply.fault = TestServer::Fault::Stall;
    });

    HostProcess killed(HostArguments());
    ASSERT_TRUE(killed.WaitForLog("download file :")) << killed.Log();
    killed.Signal(SIGKILL);
    // A process ended by a signal reports 128 plus the signal's number, here 128 + 9 = 137.
    EXPECT_EQ(killed.Wait(), 128 + SIGKILL);
    server.Tamper({});
    EXPECT_THAT(Launch(), HasSubstr("running 2-2"));
}

TEST_F(ContentUpdate, ADamagedBundleInAnUpdateMakesTheNextLaunchStartFromTheShippedPackage) {
    TestServer server;
    address = server.Url();
    Build(1, "shipped");
    Build(2, "cdn");
    server.ServeFolder(folder / "cdn/server");
    ASSERT_THAT(Launch(), HasSubstr("running 2-2"));

    const std::string update = folder / "data/files/Package/Update1.sfp";
    // The remark belongs to `Lua/B.lua`, which is why the file `clean` names that bundle below.
    // This launch only records the damage; the next one acts on it.
    FlipABitOf(kRemark, update);
    EXPECT_THAT(Launch(), Not(HasSubstr("running 2")));
    EXPECT_THAT(Files::ReadText(folder / "data/files/clean"), HasSubstr("Lua/B.bytes"));

    // With version 1 on the server again, the last launch cannot hide the result by downloading
    // version 2 a second time.
    Build(1, "cdn");
    EXPECT_THAT(Launch(), AllOf(HasSubstr("CleanFile"), HasSubstr("running 1-1")));
    EXPECT_FALSE(Files::Exists(update) || Files::Exists(folder / "data/files/clean"));
}

TEST_F(ContentUpdate, ShadersThatCannotBeReadAreLoggedErrorsFromTheShippedPackageAndFromAnUpdate) {
    TestServer server;
    address = server.Url();
    // As a build that did not read them would have stored them; ours refuses them.
    const UncheckedImports unread({".shader"});
    const std::string blank = "\x01\n";
    const std::string words = "foo bar";
    const auto build = [&](int version, const std::string& out, std::string_view first, std::string_view second) {
        WriteSource(version);
        Source("Shaders/First.shader", first);
        Source("Shaders/Second.shader", second);
        // This replaces the `GameMain` from `WriteSource`, so it has to be written after that
        // call. It checks that both lookups give nil and that the script still carries on to print
        // its line.
        Source("Lua/GameMain.lua", R"(GameMain = {Start = function()
            Vintora.Vessa.Application.Quit()
            for _, name in ipairs({'First', 'Second'}) do
                assert(Vintora.ShaderManager.Find('Shaders/' .. name .. '.shader') == nil)
            end
            print('running ' .. require('A') .. require('B'))
        end})");
        // The build runs inside the test's own process, where `unread` lives, instead of through
        // the separate tool.
        Content::Build(folder / "source", folder / out, {.resVersion = Format("1.0.{0}", version)});
    };
    const auto error = [](std::string_view shader, std::string_view problem) {
        return Format("Cannot load Assets/AssetsPackage/Shaders/{0}.shader: line 1 of the shader: {1}", shader,
                      problem);
    };
    const std::string noWord = "the line holds nothing but control characters";
    const std::string unknown = "unknown setting \"foo\"";

    build(1, "shipped", blank, words);
    build(1, "cdn", blank, words);
    server.ServeFolder(folder / "cdn/server");
    EXPECT_TRUE(HasInOrder(Launch(), {error("First", noWord), error("Second", unknown), "running 1-1"}));
    // The two change places, so that the update brings both.
    build(2, "cdn", words, blank);
    // The four resources are the two scripts and the two shaders. Each shader now gives the
    // other's message, which proves that the updated bytes were read.
    const std::string log = Launch();
    EXPECT_TRUE(
        HasInOrder(log, {"4 resources to update...", error("First", unknown), error("Second", noWord), "running 2-2"}))
        << log;
}

TEST_F(ContentUpdate, WithoutAServerTheDialogsButtonQuitsAndNoScriptRuns) {
    std::string taps;
    // The moment the dialog appears is not fixed, so the button is pressed every half second from
    // 0.5 to 99.5, with each release a quarter of a second later.
    for (int i = 1; i < 200; ++i) {
        taps += Json::Object({{"time", i * 0.5}, {"press", Json::Array({160, 63})}}).Dump() + "\n";
        taps += Json::Object({{"time", i * 0.5 + 0.25}, {"release", true}}).Dump() + "\n";
    }
    // A server that cannot be reached, and none at all.
    for (const std::string& cdnUrl : {TestServer::DeadUrl(), std::string()}) {
        address = cdnUrl;
        // The address is part of the built configuration, so each case needs a build of its own.
        Build(1, "shipped");
        std::vector<std::string> arguments = HostArguments();
        arguments.insert(arguments.end(), {"--input", folder.Write("taps.jsonl", taps)});

        HostProcess host(arguments);
        EXPECT_EQ(host.Wait(), 0);
        EXPECT_THAT(host.Output(), HasSubstr("u2n_quit"));
        // For the empty address the expected text is just `连接错误 url:/androidv20/`. The absence of
        // `LumoManager` is the sign that no script ran.
        EXPECT_THAT(host.Log(),
                    AllOf(HasSubstr("连接错误 url:" + cdnUrl + "/androidv20/"), Not(HasSubstr("LumoManager"))));
    }
}

TEST_F(ContentUpdate, WithoutAContentServerTheLogSaysOnceHowToSetOne) {
    const std::string noServer =
        "No content server is set, so neither string tables nor updates can be downloaded: set one with --set "
        "objectStorage=URL, which serves both, or with cdnUrl=URL under [GameSetting] in Config/gameCfg.txt, which "
        "serves updates only";
    const std::string noStorage =
        "No objectStorage setting is given, so string tables cannot be downloaded (cdnUrl serves updates only): set it "
        "with --set objectStorage=URL";
    const std::string table =
        "The string table /webresource/Localization/EnglishDictionaryConfig.xml could not be downloaded (no content "
        "server is set for string tables: objectStorage names none); the update screen's built-in words stand in";
    // Within the few seconds of the run, since an address without a server does not wait for its time-out.
    const std::string versions =
        "连接错误 url:/androidv20/AssetBundles//verInfo.txt, no content server is set: neither "
        "cdnUrl nor objectStorage names one";
    // With no address at all, the first line covers updates and string tables together. With an
    // address that merely cannot be reached, updates are attempted and only the missing table
    // storage is explained.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {noServer, table, versions}},
        {TestServer::DeadUrl(), {noStorage, table, "连接错误 url:" + TestServer::DeadUrl()}},
    };
    for (const auto& [cdnUrl, lines] : cases) {
        address = cdnUrl;
        Build(1, "shipped");
        std::vector<std::string> arguments = HostArguments();
        // 300 frames of 0.02 seconds make 6 seconds of game time, after which the host ends
        // without any tap or script.
        arguments.insert(arguments.end(), {"--step", "0.02", "--frames", "300"});
        HostProcess host(arguments);
        EXPECT_EQ(host.Wait(), 0);
        EXPECT_TRUE(HasInOrder(host.Log(), lines)) << host.Log();
        // Both lines say it; one of them, once, and no line without its address says what failed.
        EXPECT_EQ(std::ranges::count_if(SplitLines(host.Log()), HasPart("--set objectStorage=URL")), 1);
        EXPECT_THAT(SplitLines(host.Log()), Not(Contains(testing::StartsWith("not an http or https address"))));
    }
}

TEST_F(ContentUpdate, TheToolServesWhatItBuiltAndRefusesBadArgumentsInOneLine) {
    Build(1, "cdn");
    ChildProcess serve({tool, "serve", folder / "cdn/server"});
    // The tool prints its address as the first line; waiting for the line break ensures that the
    // line is complete before it is read.
    ASSERT_TRUE(serve.WaitForOutput("\n"));
    address = SplitLines(serve.Output()).front();
    Build(1, "shipped");
    // Version 2 is built into the folder while it is being served, so the server has to offer
    // files that changed after it started.
    Build(2, "cdn");
    EXPECT_THAT(Launch(), HasSubstr("running 2-2"));

    ChildProcess list({tool, "list", folder / "data/files/Package/Update1.sfp"});
    EXPECT_EQ(list.Wait(), 0);
    // An update package holds only what changed: `GameMain` is the same in both versions and must
    // not be in it.
    EXPECT_THAT(list.Output(), AllOf(HasSubstr("lua/a_bytes.assetbundle"), Not(HasSubstr("gamemain"))));

    // The server started above still holds this port, which is what makes the last refused command
    // fail.
    const std::string port = Split(address, ':').back();
    const struct {
        std::vector<std::string> command;
        std::string message;
    } refused[] = {
        {{tool}, "expected build, list or serve; see --help"},
        {{tool, "build", "one"}, "expected: build SRC OUT; see --help"},
        {{tool, "build", "one", "two", "--res"}, "unknown option --res; see --help"},
        {{tool, "build", "one", "two", "--res-version"}, "--res-version needs a value; see --help"},
        {{tool, "build", folder / "none", folder / "x"}, "there is no folder " + folder / "none/Assets/AssetsPackage/"},
        {{tool, "list", tool}, tool + ": "},
        {{tool, "list", folder / "none.sfp"}, "there is no file " + folder / "none.sfp"},
        {{tool, "list", folder.Path()}, "list takes a package file, and " + folder.Path() + " is a folder"},
        {{tool, "serve", ".", "--port", "70000"}, "--port takes a number from 0 to 65535"},
        {{tool, "serve", ".", "--port", port},
         "cannot listen on port " + port + ": Address already in use; --port 0 picks a free one"},
    };
    for (const auto& [command, message] : refused) {
        ChildProcess process(command);
        EXPECT_EQ(process.Wait(), 1);
        // `ElementsAre` with one matcher demands exactly one line, while `HasSubstr` leaves room
        // for a reason after the expected message.
        EXPECT_THAT(SplitLines(process.Log()), ElementsAre(HasSubstr("vintora-content: " + message)));
    }
}

}  // namespace

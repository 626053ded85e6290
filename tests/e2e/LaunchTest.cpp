#include <csignal>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Text.h"
#include "packagefs/TestContent.h"
#include "support/HostProcess.h"
#include "support/TestZip.h"

namespace {

constexpr std::string_view kWhatAppTakes = "; --app takes the streaming-assets folder";
constexpr std::string_view kWhatDataTakes =
    "; --data takes a folder that vintora can create, or one that it can write in";

/// Sets a field of `width` bytes at `offset` in every record of the zip that begins with `signature`.
std::string WithField(std::string zip, std::string_view signature, std::size_t offset, std::uint32_t value,
                      std::size_t width = 4) {
    for (std::size_t at = zip.find(signature); at != zip.npos; at = zip.find(signature, at + 1)) {
        zip.replace(at + offset, width, reinterpret_cast<const char*>(&value), width);
    }
    return zip;
}

// The signatures of an entry's own header and of its record in the central directory.
constexpr std::string_view kEntry = "PK\3\4", kDirectory = "PK\1\2";

/// Marks each entry of a `StoredZip` as deflated, in its own header and in the directory.
std::string MarkedDeflated(const std::string& zip) {
    constexpr std::uint32_t kDeflated = 8;
    return WithField(WithField(zip, kEntry, 8, kDeflated, 2), kDirectory, 10, kDeflated, 2);
}

std::string MarkedEncrypted(const std::string& zip) {
    return WithField(WithField(zip, kEntry, 6, 1, 2), kDirectory, 8, 1, 2);
}

class LaunchTest : public testing::Test {
protected:
    /// The real host on content with these three entry modules, at one fixed step a frame.
    HostProcess& Launch(std::string common, std::string hotfix, std::string game) {
        BuildContent(
            folder.Path(),
            {{"Lua/Common/Main.lua", common}, {"Lua/Lumo/HotfixMain.lua", hotfix}, {"Lua/GameMain.lua", game}});
        const std::string answers =
            folder.Write("answers.json", R"({"u2n_get_host_type": {"method": "n2u_set_host_type", "arg": "4"}})");
        return host.emplace(std::vector<std::string>{"--app", folder / "app", "--data", folder / "data", "--answers",
                                                     answers, "--headless", "--size", "64x64", "--step", "0.02"});
    }

    TempFolder folder;
    std::optional<HostProcess> host;
};

TEST_F(LaunchTest, TheStepsTheEntryModulesAndTheFrameFunctionsRunInOrder) {
    Launch(R"(print("> common")
              local frames = 0
              function FixedUpdate(step) print(("> fixed %.2f"):format(step)) end
              function Update(scaled, unscaled) print(("> update %.2f %.2f"):format(scaled, unscaled)) end
              function LateUpdate()
                  print("> late")
                  frames = frames + 1
                  if frames == 2 then Vintora.VessaToNative.Instance:RealQuit() end
              end)",
           R"(print("> hotfix"); HotfixMain = {Start = function() print("> hotfix start") end})",
           R"(print("> game"); GameMain = {Start = function() print("> game start") end})");
    ASSERT_EQ(host->Wait(), 0) << host->Log();

    std::vector<std::string> steps;
    for (const std::string& line : SplitLines(host->Log())) {
        if (line.starts_with("> ")) steps.push_back(line);
        if (line.starts_with("[GameLaunch] ")) steps.push_back(line.substr(13, line.rfind(':') - 13));
    }
    EXPECT_THAT(steps, testing::ElementsAreArray({"ApplySetting",
                                                  "InitAppHostType",
                                                  "InitVFS",
                                                  "vfsInit.InitUpdateFile",
                                                  "InitGame",
                                                  "InitChannel",
                                                  "InitLocalization",
                                                  "InitUpdater",
                                                  "StartCheckUpdate",
                                                  "StartGame",
                                                  "> common",
                                                  "LumoManager.Instance.OnInit()",
                                                  "> hotfix",
                                                  "> hotfix start",
                                                  "LumoManager.Instance.StartHotfix()",
                                                  "> game",
                                                  "LumoManager.Instance.OnInit LoadLua",
                                                  "> game start",
                                                  "LumoManager.Instance.StartGame",
                                                  "CustomDataStruct.Helper.Startup",
                                                  "total time StartGame",
                                                  "> late",
                                                  "> fixed 0.02",
                                                  "> update 0.02 0.02",
                                                  "> late"}));
}

TEST_F(LaunchTest, AFailingScriptIsLoggedWithItsStackAndTheRunGoesOnUntilItIsToldToEnd) {
    Launch("local function stumble() error('tripped') end\nfunction Update() stumble() end", "error('no hotfix today')",
           "GameMain = {Start = function() print('started all the same') end}");
    const std::string_view expected[] = {"Lumo exception : ",
                                         "Lumo/HotfixMain:1:",
                                         "started all the same",
                                         "luaUpdate err :  + Common/Main:1: tripped + \n + stack traceback:",
                                         "'stumble'",
                                         "luaUpdate err :  + "};
    for (const std::string_view text : expected) ASSERT_TRUE(host->WaitForLog(text)) << text << host->Log();
    host->Signal(SIGTERM);
    EXPECT_EQ(host->Wait(), 0);
}

TEST_F(LaunchTest, BadArgumentsGetOneLineAndAFailingStatus) {
    BuildContent(folder.Path(), {});
    const std::string app = folder / "app";
    const std::string file = folder.Write("notes.txt", "not a folder");
    const std::string taps = folder.Write("taps.jsonl", "{\"time\": 1, \"release\": true}\n{\"time\": 2}\n");
    std::filesystem::create_symlink(folder / "gone", folder / "link");
    const auto withApp = [&](std::vector<std::string> more) {
        more.insert(more.begin(), {"--app", app, "--headless", "--frames", "1"});
        return more;
    };
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{}, "--app and --data are required"},
        {{"--app", folder / "none", "--data", folder / "data"},
         "there is no app at " + folder / "none" + std::string(kWhatAppTakes)},
        {{"--app", folder / "link", "--data", folder / "data"},
         "there is no app at " + folder / "link, a link to " + folder / "gone" + std::string(kWhatAppTakes)},
        {withApp({"--data", folder / "data", "--answers", folder.Path()}),
         "--answers takes a file, and " + folder.Path() + " is a folder"},
        {withApp({"--data", folder / "data", "--input", folder / "none"}),
         "--input takes a file, and there is no " + folder / "none"},
        {withApp({"--data", folder / "data", "--input", taps}), "--input " + taps + ": line 2: it has no action"},
        {withApp({"--data", file + "/data"}),
         "--data " + file + "/data cannot be made: Not a directory" + std::string(kWhatDataTakes)},
        {{"--size", "12"}, "--size takes WxH, with sides of 1 to 8192 pixels, not 12"},
        {{"--size", "0x0"}, "--size takes WxH, with sides of 1 to 8192 pixels, not 0x0"},
        {{"--size", "8193x1"}, "--size takes WxH, with sides of 1 to 8192 pixels, not 8193x1"},
        {{"--notch", "2000000000x1"}, "--notch takes WxDEPTH, a width of 0 to 8192 pixels and a depth of 0 to 999"},
        {{"--step", "1e300"}, "--step takes SECONDS, more than 0 and at most 60, not 1e300"},
        {{"--frames"}, "--frames takes N, a whole number from 1"},
        {{"--count-from", "u2n_nothing"},
         "--count-from takes one of the requests that docs/host-protocol.md lists, and the module never makes "
         "u2n_nothing"},
        {{"--set", "colour=red"}, "there is no setting colour"},
        {{"--fast"}, "unknown option --fast; vintora --help lists the options"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_NE(host.emplace(arguments).Wait(), 0);
        EXPECT_THAT(SplitLines(host->Log()), ElementsAre(HasSubstr(message)));
    }
    EXPECT_EQ(host.emplace(std::vector<std::string>{"--help"}).Wait(), 0);
    EXPECT_THAT(host->Output(), HasSubstr("--screenshot FILE"));
}

TEST_F(LaunchTest, AnAppWithoutAPackageThatMountsGetsOneLineAndAFailingStatusInsteadOfTheSplashForEver) {
    const std::string entry = "assets/AssetBundles/Package0.sfp";
    Files::CreateFolder(folder / "empty");
    folder.Write("text/AssetBundles/Package0.sfp", "hello");
    BuildContent(folder / "cut", {});
    const std::string cut = folder / "cut/app/AssetBundles/Package0.sfp";
    Files::Replace(cut, AsText(Files::Read(cut)).substr(0, 1000));
    const struct {
        std::string app;
        std::string message;
    } cases[] = {
        {folder / "empty", "there is no package in " + folder / "empty/AssetBundles"},
        {folder.Write("notes.txt", "not an app"), folder / "notes.txt is no zip file"},
        {folder.Write("deflated.apk", MarkedDeflated(StoredZip({{entry, "x"}}))),
         "must store " + entry + " uncompressed"},
        {folder.Write("encrypted.apk", MarkedEncrypted(StoredZip({{entry, "x"}}))),
         "must store " + entry + " unencrypted"},
        {folder.Write("other.apk", StoredZip({{"classes.dex", "x"}})), "has no " + entry},
        {folder.Write("astray.apk", WithField(StoredZip({{entry, "x"}}), kDirectory, 42, 1 << 20)),
         "its central directory gives " + entry + " an offset or a size that cannot be read"},
        {folder.Write("unconfirmed.apk",
                      WithField(WithField(StoredZip({{entry, "x"}}), kDirectory, 20, 2), kDirectory, 24, 2)),
         "its central directory gives " + entry + " an offset or a size that cannot be read"},
        {folder / "text", folder / "text/AssetBundles/Package0.sfp is no package"},
        {folder / "cut/app", cut + " holds a damaged package: "},
    };
    const std::string answers =
        folder.Write("answers.json", R"({"u2n_get_host_type": {"method": "n2u_set_host_type", "arg": "4"}})");
    for (const auto& [app, message] : cases) {
        host.emplace(std::vector<std::string>{"--app", app, "--data", folder / "data", "--answers", answers,
                                              "--headless", "--frames", "5"});
        EXPECT_EQ(host->Wait(), 1) << app;
        EXPECT_THAT(SplitLines(host->Log()), ElementsAre(AllOf(HasSubstr(message), HasSubstr(kWhatAppTakes))));
    }
    EXPECT_FALSE(Files::FolderExists(folder / "data"));
}

TEST_F(LaunchTest, FilesAndFoldersThatItMayNotUseGetOneLineAndAFailingStatus) {
    // Root may read and write any file, so for root the host runs as nobody, who then owns the test's files.
    const std::optional<Account> user = geteuid() == 0 ? Nobody() : std::nullopt;
    if (geteuid() == 0 && !user) GTEST_SKIP() << "root may read and write any file, and there is no user nobody";
    const std::string entry = "assets/AssetBundles/Package0.sfp";
    BuildContent(folder / "open", {});
    BuildContent(folder / "closed", {});
    const std::string app = folder / "open/app";
    const std::string package = folder / "closed/app/AssetBundles/Package0.sfp";
    const std::string zip = folder.Write("closed.apk", StoredZip({{entry, "x"}}));
    const std::string answers = folder.Write("answers.json", "{}");
    const std::string input = folder.Write("input.jsonl", "");
    // Read-only: "locked" has yet to hold the data folder, "sealed" holds it already.
    Files::CreateFolder(folder / "locked");
    Files::CreateFolder(folder / "sealed/files");
    if (user) HandOver(folder.Path(), *user);
    for (const char* name : {"locked", "sealed"}) chmod((folder / name).c_str(), S_IRUSR | S_IXUSR);
    for (const std::string& file : {package, zip, answers, input}) chmod(file.c_str(), 0);

    const auto withData = [&](std::vector<std::string> more) {
        more.insert(more.end(), {"--data", folder / "data", "--headless", "--frames", "1"});
        return more;
    };
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--app", app, "--data", folder / "locked/data"},
         "--data " + folder / "locked/data cannot be made: Permission denied" + std::string(kWhatDataTakes)},
        {{"--app", app, "--data", folder / "locked"},
         "--data " + folder / "locked cannot be written: Permission denied" + std::string(kWhatDataTakes)},
        {{"--app", app, "--data", folder / "sealed"},
         "--data " + folder / "sealed cannot be written: Permission denied" + std::string(kWhatDataTakes)},
        {withData({"--app", zip}), zip + " cannot be read: Permission denied" + std::string(kWhatAppTakes)},
        {withData({"--app", folder / "closed/app"}),
         package + " cannot be read: Permission denied" + std::string(kWhatAppTakes)},
        {withData({"--app", app, "--answers", answers}), "--answers " + answers + " cannot be read: Permission denied"},
        {withData({"--app", app, "--input", input}), "--input " + input + " cannot be read: Permission denied"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_NE(host.emplace(arguments, std::vector<std::string>{}, user).Wait(), 0);
        EXPECT_THAT(SplitLines(host->Log()), ElementsAre(HasSubstr(message)));
    }
    EXPECT_FALSE(Files::FolderExists(folder / "data"));
}

TEST_F(LaunchTest, AProgramThatCannotBeStartedIsNamedWithTheReason) {
    const std::string none = folder / "none";
    EXPECT_EQ(ErrorOf([&] { ChildProcess child({none}); }), "cannot run " + none + ": No such file or directory");
    const std::optional<Account> user = geteuid() == 0 ? Nobody() : std::nullopt;
    if (!user) return;
    // Only root may enter the folder.
    const std::string closed = folder.Write("closed/program", "#!/bin/sh\n");
    chmod(closed.c_str(), S_IRWXU | S_IRWXG | S_IRWXO);
    chmod((folder / "closed").c_str(), S_IRWXU);
    EXPECT_EQ(ErrorOf([&] { ChildProcess child({closed}, {}, user); }),
              "cannot run " + closed + " as user " + std::to_string(user->user) + ": Permission denied");
}

}  // namespace

/*
 * Runs whole updates against a test server and checks what was requested, shown, logged and kept.
 * A test publishes content, then either calls Launch or calls Boot and Update by itself when it
 * needs to change settings or answers in between. Doctor edits what Publish has served, so it has
 * to come after it, and a further Publish brings honest content back. After a failure the tests
 * boot again and look at the version seen, because the old version has to survive on disk and not
 * just in memory.
 */
#include <array>

#include "core/logging/Logger.h"
#include "core/settings/GlobalSetting.h"
#include "core/settings/URLSetting.h"
#include "engine/assets/BundleFile.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/data/Md5.h"
#include "engine/frame/Clock.h"
#include "engine/frame/Time.h"
#include "streaming/update/FailingDisk.h"
#include "streaming/update/UpdateFixture.h"

using namespace Tessel;
using testing::Each;
using Reply = TestServer::Reply;

namespace {

// The quit and the retry dialog differ only in the bracketed number, so tests compare the whole
// string.
const std::string kQuitDialog = "600341 600343 [250023]";
const std::string kFileMapDialog = "600341 600342 [600210]";
const std::string kRetryDialog = "600341 600343 [600210]";

class HotUpdateTest : public UpdateFixture {
protected:
    std::string FileMapOnServer() const {
        // The name is taken from the version file that is served at this moment, so it changes
        // with each Publish and Doctor.
        GameConfig version;
        version.Load(Served("verInfo.txt"));
        return *version.GetFileMap();
    }
    static std::string Md5Of(const std::string& bundle) {
        // This asks the file system in use, not the server, so it names the new version's bundles
        // only after a launch has installed them.
        return FileSystem::Instance().GetMd5(bundle + ".assetbundle");
    }

    /// Replaces the server's file map by a changed one, and its version file by one that names that.
    void Doctor(const std::function<void(Json& map)>& change) const {
        Bytes bundle = Files::Read(Served(FileMapOnServer()));
        // The same call is used in both directions: here it makes the served bytes readable, and
        // below it turns the finished bundle back into the form that is served.
        BundleFileStream::Decode(bundle);
        Json map =
            Json::Parse(AsText(BundleReader(std::make_shared<Vessa::MemoryStream>(bundle)).Read(0).file.content));
        change(map);
        BundleWriter writer;
        writer.Add(Config::filesAsset, ToBytes(map.Dump()));
        bundle = writer.Finish();
        BundleFileStream::Decode(bundle);
        // The map is stored under the MD5 of its new bytes and the version file is changed to
        // match. The client's checksum test therefore passes, and it is the changed content that
        // gets judged.
        Files::Replace(Served(Md5::Of(bundle)), bundle);
        Files::Replace(Served("verInfo.txt"),
                       ReplaceAll(Files::ReadText(Served("verInfo.txt")), FileMapOnServer(), Md5::Of(bundle)));
    }
    /// Publishes a version whose file map claims these sizes for two files that every version changes, and 0 for the
    /// rest.
    void PublishWithSizes(int version, std::int64_t changed, std::int64_t only = 0) {
        Publish(version);
        Doctor([&](Json& map) {
            // The new list gets one size for each name, in the same order, because a map whose
            // lists differ in length is refused.
            Json sizes = Json::Array();
            for (const Json& name : map["fileName"].Items()) {
                sizes.Append(name.AsText().starts_with("changed") ? changed
                             : name.AsText().starts_with("only")  ? only
                                                                  : 0);
            }
            map.Set("size", sizes);
        });
    }
};

// Each version changes one text, adds one of its own and drops that of the version before. Seven
// requests are expected: the version file, the file map and five bundles.
TEST_F(HotUpdateTest, OnlyChangedFilesAreFetchedAndOldSpaceIsUsedAgain) {
    std::vector<std::int64_t> packageSizes;
    std::string previousOwnFile;
    for (int version = 2; version <= 5; ++version) {
        Publish(version);
        ASSERT_EQ(Launch(), version);
        EXPECT_THAT(server->Paths(),
                    testing::UnorderedElementsAre(
                        kChannel + "verInfo.txt", kChannel + FileMapOnServer(), kChannel + Md5Of("changed_txt"),
                        kChannel + Md5Of(Format("only{0}_txt", version)), kChannel + Md5Of("assetsmap_bytes"),
                        kChannel + Md5Of("assetbundleidmap_bytes"),
                        kChannel + FileSystem::Instance().GetMd5("manifestAsset.qab")));
        EXPECT_THAT(screen->statuses, ElementsAre(UpdateStatus::Checking, UpdateStatus::Loading, UpdateStatus::Finish,
                                                  UpdateStatus::Extracting));
        // The version file and the file map are not counted, which leaves five of the seven
        // requests.
        EXPECT_EQ(screen->progress, "5/5");
        EXPECT_FALSE(FileSystem::fileMap().ExistFile(previousOwnFile));
        previousOwnFile = Md5Of(Format("only{0}_txt", version));
        packageSizes.push_back(sIO::GetFileSize(sIO::persistentPackageRoot() + "/Update1.sfp"));
    }
    // Index 1 is version 3 and index 3 is version 5. The package has the same size after two more
    // updates, so the space of dropped files was filled again.
    EXPECT_EQ(packageSizes[3], packageSizes[1]);

    EXPECT_EQ(Launch(), 5);
    EXPECT_THAT(server->Paths(), ElementsAre(kChannel + "verInfo.txt"));
    EXPECT_EQ(Logger::clientVerstion, "1.0.5");
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(HotUpdateTest, WithoutNewFilesNothingIsWritten) {
    Boot();
    GameConfigEx::SetOpenGameUpdate(*Local().runtimeConfig, false);
    EXPECT_TRUE(Update());
    EXPECT_THAT(server->Paths(), IsEmpty());
    EXPECT_THAT(screen->statuses, ElementsAre(UpdateStatus::Checking, UpdateStatus::Extracting));

    // The files are those of version 1 under a higher version number, so the file map is fetched
    // but no bundle is. Launch gives 1, the last number of 2.0.1, which is why the full version is
    // checked as well.
    BuildContent(folder / "cdn", FilesOf(1), {.resVersion = "2.0.1"});
    GlobalSetting::AppHostType = 4;
    EXPECT_EQ(Launch(), 1);
    EXPECT_EQ(Local().ResVersion.ToString(), "2.0.1");
    EXPECT_THAT(server->Paths(), AllOf(SizeIs(2), Each(HasSubstr("/androidv20/AssetBundles/"))));
    EXPECT_THAT(FileSystem::persistent, IsEmpty());
}

TEST_F(HotUpdateTest, ARollbackFindsItsFilesInTheShippedPackageButNotInTheTempFolder) {
    Publish(2);
    for (const std::string& file : sIO::GetFiles(Served(""))) {
        sIO::Copy(file, GamePath::persistentPath() + "/AssetBundlesTemp" + file.substr(file.rfind('/')));
    }
    ASSERT_EQ(Launch(), 2);
    Publish(1);
    EXPECT_EQ(Launch(), 1);
    // Only the version file and the file map are requested, as version 1's files are already in
    // the shipped package.
    EXPECT_THAT(server->Paths(), SizeIs(2));
    Publish(3);
    EXPECT_EQ(Launch(), 3);
}

TEST_F(HotUpdateTest, AfterANewCodesWipeTheRunComparesWithTheShippedPackage) {
    Publish(2);
    ASSERT_EQ(Launch(), 2);
    Publish(2, 2);
    EXPECT_EQ(Launch(), 2);
    // The version is the one already installed, yet all seven requests are made again: the new
    // code's wipe took the fetched files with it. The next launch is back to one request.
    EXPECT_THAT(server->Paths(), SizeIs(7));
    EXPECT_EQ(Launch(), 2);
    EXPECT_THAT(server->Paths(), SizeIs(1));

    Publish(1, 3);
    EXPECT_EQ(Launch(), 1);
    // Version 1 needs nothing beyond the shipped package, so after the wipe only the boot file is
    // left here.
    EXPECT_THAT(sIO::GetFiles(sIO::persistentPackageRoot()), ElementsAre(sIO::sBootFilePersistent()));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(HotUpdateTest, AnUnusableVersionFileQuitsAndWipesNothing) {
    Publish(2);
    ASSERT_EQ(Launch(), 2);
    const std::string map = FileMapOnServer();
    const std::string sound = "[GameSetting]\nverCode=9\nappVer=1.0.0\nresVer=1.0.3\nfileMap=" + map;
    // Each body breaks one rule. Renaming the fileMap key leaves the name empty. The "../" case
    // replaces three characters and so keeps the length of an MD5, which means that length alone
    // cannot reveal it; the last case is one character short.
    const std::pair<std::string, std::string> cases[] = {
        {"<html>", "the body is no version file: it has no appVer"},
        {ReplaceAll(sound, "fileMap", "x"), "the file map's name \"\" is refused: it is no MD5"},
        {ReplaceAll(sound, "1.0.3", "1.0"), "its resVer 1.0 is not three numbers"},
        {ReplaceAll(sound, "1.0.0", "x"), "its appVer x is not three numbers"},
        {ReplaceAll(sound, map, "../" + map.substr(3)), "the file map's name \"../" + map.substr(3) + "\" is refused"},
        {sound.substr(0, sound.size() - 1),
         "the file map's name \"" + map.substr(0, map.size() - 1) + "\" is refused"}};
    for (const auto& [body, cause] : cases) {
        server->Serve(kChannel + "verInfo.txt", body);
        Boot();
        // From the second round on, this also checks that the body before it left the installed
        // version whole.
        EXPECT_EQ(VersionSeen(), 2);
        EXPECT_FALSE(Update());
        EXPECT_THAT(screen->dialogs, ElementsAre(kQuitDialog)) << body;
        EXPECT_THAT(log.lines, Contains(HasSubstr("verInfo.txt, " + cause)));
        EXPECT_THAT(server->Paths(), SizeIs(1));
        EXPECT_EQ(Local().ResVersion.Build(), 2);
    }
}

TEST_F(HotUpdateTest, WithoutAContentServerTheCheckFailsAtOnceAndSaysSo) {
    Boot();
    GameConfigEx::SetLocalServerUrl(*Local().runtimeConfig, "");
    // Frames are counted because a wait for a time-out would let many of them pass.
    const int start = Time::FrameCount();
    EXPECT_FALSE(Update());
    // An address without a server would have waited for its time-out.
    EXPECT_LT(Time::FrameCount() - start, 5);
    EXPECT_THAT(screen->dialogs, ElementsAre(kQuitDialog));
    EXPECT_THAT(log.lines,
                Contains(HasSubstr("连接错误 url:/androidtest/AssetBundles//verInfo.txt, no content server is "
                                   "set: neither cdnUrl nor objectStorage names one")));
    EXPECT_THAT(server->Paths(), IsEmpty());
    EXPECT_EQ(Local().ResVersion.Build(), 1);
}

TEST_F(HotUpdateTest, AnUnusableFileMapQuitsBeforeAnyFileIsRequested) {
    // The first case makes the map claim another type, which has no fileName to read. The second
    // empties one of the parallel lists. The third puts path steps into every file name that would
    // be requested.
    const std::pair<std::function<void(Json&)>, std::string> cases[] = {
        {[](Json& map) { map.Set("type", "Tessel.TesselManifest"); }, "has no stored member fileName"},
        {[](Json& map) { map.Set("size", Json::Array()); }, "the lists of the file map differ in length"},
        {[](Json& map) { map.Set("md5", Json::Array(std::vector<Json>(map["md5"].Items().size(), "../../x"))); },
         "The file map names the file \"../../x\", which is refused: it is no plain name"},
    };
    for (const auto& [change, cause] : cases) {
        Publish(2);
        Doctor(change);
        Boot();
        EXPECT_FALSE(Update());
        EXPECT_THAT(screen->dialogs, ElementsAre(kQuitDialog));
        // These are the version file and the file map; the run must stop before it asks for a
        // bundle.
        EXPECT_THAT(server->Paths(), SizeIs(2));
        EXPECT_THAT(log.errors, Contains(HasSubstr(cause)));
    }
    Publish(2);
    EXPECT_EQ(Launch(), 2);
}

/// Renames the file map's entries whose names `rename` changes, and drops those that it empties.
std::function<void(Json&)> Renaming(std::function<std::string(const std::string&)> rename) {
    // The three lists are parallel, so a dropped entry has to leave all of them. `rename` is
    // captured by copy because the returned function outlives this call.
    return [rename](Json& map) {
        std::vector<Json> names, sizes, md5s;
        for (std::size_t i = 0; i < map["fileName"].Items().size(); ++i) {
            const std::string name = rename(map["fileName"].Items()[i].AsText());
            if (name.empty()) continue;
            names.emplace_back(name);
            sizes.push_back(map["size"].Items()[i]);
            md5s.push_back(map["md5"].Items()[i]);
        }
        map.Set("fileName", Json::Array(names));
        map.Set("size", Json::Array(sizes));
        map.Set("md5", Json::Array(md5s));
    };
}

// An empty `to` drops the entry, as the overload above does for an emptied name.
std::function<void(Json&)> Renaming(const std::string& from, const std::string& to) {
    return Renaming([=](const std::string& name) { return name == from ? to : name; });
}

TEST_F(HotUpdateTest, AFileMapThatMisnamesABundleIsRefusedAndTheOldVersionStaysWholeUntilAnHonestOne) {
    const std::string changed = "changed_txt.assetbundle";
    const struct {
        std::function<void(Json&)> change;
        std::string gap;
    } cases[] = {
        {Renaming(changed, changed + ".renamed"), changed + " is missing from it"},
        {Renaming(changed, "../" + changed), "../" + changed + " is refused: it is no plain relative name"},
        {Renaming(GamePath::manifestAsset, ""), GamePath::manifestAsset + " is missing from it"},
        {Renaming([](const std::string& name) { return name + ".renamed"; }),
         GamePath::manifestAsset + " is missing from it"},
    };
    int version = 1;
    for (const auto& [change, gap] : cases) {
        // The line is built before the version is raised. In the first round it says that 1.0.1
        // stays in use, while version 2 is the one published.
        const std::string line = Format("is refused, and 1.0.{0} stays in use: {1}", version, gap);
        Publish(++version);
        Doctor(change);
        // The second launch meets the same map again and must end in the same way, so the first
        // refusal may leave nothing behind that changes the outcome.
        for (int launch = 0; launch < 2; ++launch) {
            log.errors.clear();
            EXPECT_EQ(Launch(), -1) << gap;
            EXPECT_THAT(screen->dialogs, ElementsAre(kQuitDialog));
            EXPECT_THAT(log.errors, ElementsAre(HasSubstr(line)));
            Boot();
            EXPECT_EQ(VersionSeen(), version - 1) << gap;
        }
        Publish(version);
        // The honest version is installed here, and it becomes the old version that the next round
        // must keep.
        EXPECT_EQ(Launch(), version) << gap;
    }
    EXPECT_FALSE(Files::Exists(Config::cleanFile()));
}

TEST_F(HotUpdateTest, AVersionThatCannotLaunchDoesNotLockTheDeviceOutOfTheNext) {
    // This content consists of a single text, without the other files that Publish would serve.
    folder.Write("unconfigured/Assets/AssetsPackage/changed.txt", "2");
    Content::Build(folder / "unconfigured", folder / "cdn", {.resVersion = "1.0.2"});
    EXPECT_EQ(Launch(), -1);
    EXPECT_THAT(screen->dialogs, ElementsAre(kQuitDialog));
    Publish(3);
    EXPECT_EQ(Launch(), 3);
}

TEST_F(HotUpdateTest, AFileThatNeverArrivesEndsInAQuitAndKeepsTheOldVersion) {
    Publish(2);
    Doctor([](Json& map) {
        // The entry goes to the front of all three lists, which keeps them aligned. No file is
        // served under its MD5, so its request can never succeed.
        for (const auto& [list, item] : {Json::Entry{"fileName", "lost"}, {"size", 1}, {"md5", Md5::Of({})}}) {
            std::vector<Json> items = map[list].Items();
            items.insert(items.begin(), item);
            map.Set(list, Json::Array(items));
        }
    });
    Boot();
    EXPECT_FALSE(Update());
    // Each of the other files may have been stored after a failure, which starts the count again.
    ASSERT_THAT(screen->dialogs.size(), AllOf(testing::Ge(20), testing::Le(screen->patience)));
    // The run ends with the quit button; each dialog before it offered a retry.
    EXPECT_EQ(screen->dialogs.back(), "600341 600343 [250077]");
    screen->dialogs.pop_back();
    EXPECT_THAT(screen->dialogs, Each(kRetryDialog));
    EXPECT_EQ(Local().ResVersion.Build(), 1);
    Boot();
    EXPECT_EQ(VersionSeen(), 1);
}

TEST_F(HotUpdateTest, TheUserIsAskedAboutSizeMobileDataAndAMissingNetwork) {
    PublishWithSizes(2, AssetbundleUpdater::UPDATE_SIZE_LIMIT - 1);
    EXPECT_EQ(Launch(), 2);

    // One byte more than in the version before reaches the limit, and the other files claim 0, so
    // the dialog shows the limit itself: 100.0M.
    PublishWithSizes(3, AssetbundleUpdater::UPDATE_SIZE_LIMIT);
    Device::SetReachability(NetworkReachability::CarrierData);
    Boot();
    screen->answer = [] { return 2; };
    EXPECT_FALSE(Update());
    EXPECT_THAT(screen->dialogs, ElementsAre("600339 600340 [250023]100.0M", "600339 600333 [250023 250077]"));
    // Answering 2 picks the second button of the mobile data question, and the run ends before a
    // bundle is requested.
    EXPECT_THAT(server->Paths(), SizeIs(2));

    Boot();
    // The network goes away while the second dialog is open, which makes the downloads fail and
    // brings up the retry dialog. Answering that one restores the network, so the same run
    // finishes.
    screen->answer = [&] {
        const bool isOut = screen->dialogs.size() == 2;
        Device::SetReachability(isOut ? NetworkReachability::NotReachable : NetworkReachability::CarrierData);
        return 1;
    };
    EXPECT_TRUE(Update());
    EXPECT_THAT(screen->dialogs, ElementsAre(testing::_, testing::_, kRetryDialog));
    EXPECT_EQ(VersionSeen(), 3);
}

TEST_F(HotUpdateTest, WhatDoesNotFitTheDiskEndsInAQuit) {
    constexpr std::int64_t kFree = 20430ll << 20;
    const std::string giveUp = "600355 600356 [250077]", retry = "600355 600356 [600210]";
    // A claim of exactly kFree is already too much. The total is refused at once, without a retry
    // being offered.
    PublishWithSizes(2, kFree);
    Boot();
    EXPECT_FALSE(Update());
    EXPECT_THAT(screen->dialogs, ElementsAre(giveUp));

    // A total that fits, with one file that does not.
    PublishWithSizes(2, kFree, -kFree);
    // The claims add up to kFree - kFree = 0 and pass the check of the total, but the changed file
    // still claims kFree by itself. With a limit of 2 the user sees two retries and then the quit.
    Lua("V.AssetbundleUpdater.MAX_REQUEST_TIMES = 2");
    Boot();
    EXPECT_FALSE(Update());
    EXPECT_THAT(screen->dialogs, ElementsAre(retry, retry, giveUp));
}

TEST_F(HotUpdateTest, AFailedLastWriteIsRetriedWhenTheUserAsks) {
    Publish(2);
    ASSERT_EQ(Launch(), 2);
    Publish(1);
    Boot();
    // A rollback fetches nothing, so its first write is the file map's.
    FailingDisk::Arm(FailingDisk::Fault::IoError, 1);
    // The fault strikes a single change, so the second attempt, made after the dialog is answered,
    // succeeds.
    EXPECT_TRUE(Update());
    EXPECT_THAT(screen->dialogs, ElementsAre("600355 600356 [600210]"));
    EXPECT_EQ(VersionSeen(), 1);
}

TEST_F(HotUpdateTest, AScriptsOwnScreenRunsAnUpdateThatFetchesTheNoticeAndMindsTheErrorFlag) {
    Publish(2);
    Boot();
    server->Serve("/notice", "news");
    URLSetting::NOTICE_URL = server->Url("/notice");
    ResourceManager::error = true;
    // Two hours east of Greenwich, at 2025-12-29 09:00:00.12325 in Greenwich.
    const char* zone = getenv("TZ");
    // The value is copied because the setenv below may invalidate the pointer from getenv.
    const std::optional<std::string> oldZone = zone ? std::optional<std::string>(zone) : std::nullopt;
    // POSIX counts this offset westwards, so "UTC-2" lies two hours east.
    setenv("TZ", "UTC-2", 1);
    tzset();
    // The guard also runs when an ASSERT leaves the test early; otherwise later tests would
    // inherit the zone and the fixed clock.
    const ScopeExit restore([&] {
        oldZone ? setenv("TZ", oldZone->c_str(), 1) : unsetenv("TZ");
        tzset();
        Clock::SetUnixMillisecondsSource(nullptr);
    });
    Clock::SetUnixMillisecondsSource([] { return 1766998800123.25; });
    // The screen answers at once by returning a click whose index is already set. `asked` and
    // `updater` are globals so that the later chunk can read them.
    const auto run = FromValue<Ref<SequenceRun>>(Lua(R"(
        local screen = {}
        function screen:WaitAction(title, content, button)
            asked = button
            local click = V.WaitClick()
            click.clickIndex = 1
            return click
        end
        updater = V.AssetbundleUpdater(screen)
        return updater:StartCheckUpdate())"));
    run->Start();
    ASSERT_TRUE(RunUntil([&] { return run->IsDone(); }));

    // With the error flag raised, the run still asks with button 250023 and quits once, although
    // the update itself went through.
    EXPECT_TRUE(Lua("return updater.updateDirty and asked == 250023").AsBool());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(Files::ReadText(Config::persistentRoot() + "/update_notice.bytes"), "news");
    // The query holds local time: 1766998800123.25 plus two hours, or 7200000 ms, is
    // 1767006000123.25. The fraction of a millisecond has to survive.
    EXPECT_EQ(server->Requests("/notice").at(0).query, "v1767006000123.25");
    EXPECT_THAT(LuaError("V.AssetbundleUpdater(nil)"), HasSubstr("no progress listener"));
}

struct Misbehaviour {
    // This becomes part of the test's name, so it must be unique and consist of letters, digits or
    // underscores.
    std::string name;
    std::function<void(Reply&)> spoil;
    /// What the log says by the first dialog, when the victim is the version file, the file map or a bundle.
    std::array<std::string, 3> causes;
};

class BadServerTest : public HotUpdateTest, public testing::WithParamInterface<Misbehaviour> {};

TEST_P(BadServerTest, TheOldVersionStaysWholeAndAHealthyServerBringsTheNew) {
    // The values index both `dialogs` and `causes`, so all three must keep the same order.
    enum Victim { kVersionFile, kFileMap, kBundle };
    const std::string dialogs[] = {kQuitDialog, kFileMapDialog, kRetryDialog};
    int version = 1;
    for (const Victim victim : {kVersionFile, kFileMap, kBundle}) {
        Publish(++version);
        Boot();
        // The file map's path is worked out once, when the handler is made. Requests for anything
        // but the victim get an honest reply, so the run reaches the victim before it fails.
        server->Tamper([&, victim, fileMap = kChannel + FileMapOnServer()](const auto& request, Reply& reply) {
            const Victim kind = request.path.ends_with(".txt") ? kVersionFile
                                : request.path == fileMap      ? kFileMap
                                                               : kBundle;
            if (kind != victim) return;
            GetParam().spoil(reply);
            if (reply.fault == TestServer::Fault::Stall || reply.fault == TestServer::Fault::Silence) stalled = true;
        });
        screen->patience = 1;
        // Lines from earlier victims must not count, or an old cause could satisfy the check for a
        // new one.
        const std::size_t logStart = log.lines.size();
        std::vector<std::string> logByDialog;
        screen->answer = [&] {
            // Only the first dialog takes the copy. A cause that is logged later, after the user
            // was already asked, does not pass.
            if (logByDialog.empty()) logByDialog.assign(log.lines.begin() + std::ptrdiff_t(logStart), log.lines.end());
            return 1;
        };
        EXPECT_FALSE(Update());
        // Each holds for an empty list too, so the list must also be shown to have entries.
        EXPECT_THAT(screen->dialogs, AllOf(Not(IsEmpty()), Each(dialogs[victim])));
        EXPECT_THAT(logByDialog, Contains(HasSubstr(GetParam().causes[victim]))) << victim;

        // The tampering goes away with the server, so the launch below meets honest replies. The
        // boot before it shows that the failed run left the previous version usable.
        server.reset();
        stalled = false;
        Boot();
        EXPECT_EQ(VersionSeen(), version - 1);
        EXPECT_EQ(Launch(), version);
    }
}

/// The same words for each victim.
std::array<std::string, 3> Everywhere(const std::string& cause) {
    return {"verInfo.txt, " + cause, "err : " + cause, cause};
}

// A silent server sends nothing, so its cause starts with a count of 0. A stalled one may have
// sent some bytes, so its cause stops before the number.
const std::string kLateBody = "bytes had come when its time ran out";

// Cutting the body to a third, or flipping one bit of its first byte, leaves a reply that is sound
// as HTTP. Only the client's own checks can notice it: the parser for the version file and the MD5
// for the rest.
INSTANTIATE_TEST_SUITE_P(
    Server, BadServerTest,
    testing::Values(
        Misbehaviour{"Fails", [](Reply& reply) { reply.status = 500; }, Everywhere("isHttpError: HTTP status 500")},
        Misbehaviour{"Stalls", [](Reply& reply) { reply.fault = TestServer::Fault::Stall; },
                     Everywhere("time out!!: ")},
        Misbehaviour{"KeepsSilent", [](Reply& reply) { reply.fault = TestServer::Fault::Silence; },
                     Everywhere("time out!!: 0 " + kLateBody)},
        Misbehaviour{"Truncates", [](Reply& reply) { reply.fault = TestServer::Fault::Truncate; },
                     Everywhere("isNetworkError: transfer closed with ")},
        Misbehaviour{"SendsAHugeHeader", [](Reply& reply) { reply.headers["X-Huge"] = std::string(1 << 20, 'x'); },
                     Everywhere("isNetworkError: Out of memory while reading the reply's header")},
        Misbehaviour{"SendsAPartAsIfWhole",
                     [](Reply& reply) { reply.body.resize(reply.body.size() / 3); },
                     {"verInfo.txt, the body is no version file", "err : its MD5 is ", "check md5 failed"}},
        Misbehaviour{"Lies",
                     [](Reply& reply) { reply.body.front() ^= 1; },
                     {"verInfo.txt, the body is no version file", "err : its MD5 is ", "check md5 failed"}},
        Misbehaviour{"RedirectsToAFile",
                     [](Reply& reply) {
                         // The redirect leaves HTTP for a local file. The expected cause shows
                         // that the transfer refuses the protocol instead of reading the file as a
                         // reply.
                         reply = {302, "", {{"Location", "file:///etc/passwd"}}};
                     },
                     Everywhere("isNetworkError: Protocol \"file\" not supported")}),
    [](const auto& info) { return info.param.name; });

}  // namespace

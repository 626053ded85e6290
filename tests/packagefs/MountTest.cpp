#include <cstring>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/data/Md5.h"
#include "engine/frame/Clock.h"
#include "engine/object/TextAsset.h"
#include "engine/platform/AppArchive.h"
#include "packagefs/TestContent.h"
#include "packagefs/mount/TesselFileHelper.h"
#include "packagefs/mount/VisualFileSystem.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/sIO.h"
#include "packagefs/runtime/TesselConfig.h"
#include "packagefs/streams/StreamPool.h"
#include "support/HostProcess.h"
#include "support/TestZip.h"

using namespace Tessel;
using testing::StartsWith;

namespace {

class MountTest : public EngineTest {
protected:
    MountTest() { MountContent(folder, {{"a.txt", "shipped"}}, {.code = 5}); }

    static BootFileMap& Index() { return BootFileMap::Instance(); }
    static std::string Add(TesselFileHelper& writer, const std::string& content) {
        std::string md5 = Md5::Of(AsBytes(content));
        EXPECT_TRUE(writer.AddFile(ToBytes(content), md5));
        return md5;
    }
    /// Stores the files and a version file as the hot update does, and drops all others.
    static void Update(const std::vector<std::string>& contents, const std::string& versionFile) {
        TesselFileHelper writer;
        NameSet names = {"verInfo.txt"};
        for (const std::string& content : contents) {
            const std::string md5 = Md5::Of(AsBytes(content));
            names.insert(Index().ExistFile(md5) ? md5 : Add(writer, content));
        }
        ASSERT_TRUE(writer.Flush());
        ASSERT_TRUE(writer.AddFile(ToBytes(versionFile), "verInfo.txt"));
        writer.ValidateFile(names);
        ASSERT_TRUE(writer.Flush());
    }
    static bool Holds(const std::string& content) {
        return AsText(TesselFileHelper::ReadFile(Md5::Of(AsBytes(content)))) == content;
    }
    static std::string VersionFile() {
        return std::string(AsText(FileSystem::ReadFile("verInfo.txt", FileSystem::persistent).value_or(Bytes())));
    }
    /// The clean marker's text, which it removes.
    static std::string TakeMarker() {
        if (!std::exchange(Config::fileError, false)) return "";
        std::string text = Files::ReadText(Config::cleanFile());
        Files::Remove(Config::cleanFile());
        return text;
    }
    static void Overwrite(const std::string& path, ByteSpan content) {
        FileStream(path, FileStream::Mode::Create).Write(content);
    }
    static std::string ShippedText() {
        const auto bundle = FileSystem::LoadAssetBundle(FileSystem::Instance().GetMd5("a_txt.assetbundle"));
        return std::string(bundle->LoadAsset<TextAsset>("Assets/AssetsPackage/a.txt")->Text());
    }

    const std::string shipped = folder / "app/AssetBundles/Package0.sfp";
    const std::string update1 = sIO::persistentPackageRoot() + "/Update1.sfp";
    const std::string indexFile = sIO::sBootFilePersistent();
};

TEST_F(MountTest, TheIndexFileKeepsToTheFormat) {
    BootFileMap index;
    index.indexHeader.fileNo = 4;
    index.SetFile("name", 4, 9);
    index.SetFileNum(4);
    ASSERT_TRUE(index.Save(folder / "x/index.bf"));
    Bytes file = Files::Read(folder / "x/index.bf");
    ASSERT_EQ(file.size(), 116 + 8 + 268);
    EXPECT_TRUE(AsText(file).starts_with("SBF"));

    Bytes mixedFlag;
    for (int i = 3; i < 16; ++i) mixedFlag.push_back(file[i] ^ (i * 37));
    const std::string key = Md5::Of(mixedFlag);
    for (const auto& [offset, size, addend] : {std::tuple(16, 100, 5), {124, 268, 3}, {124, 256, 0}}) {
        for (int j = 0; j < size; ++j)
            file[offset + j] ^= std::stoi(key.substr((addend + 2 * j) % 16 * 2, 2), nullptr, 16);
    }
    EXPECT_EQ(AsText(file).substr(124, 4), "name");
    for (const auto& [offset, value] :
         {std::pair(20, 4), {24, 1}, {108, 1}, {112, 0}, {116, 4}, {120, 1}, {380, 4}, {384, 4}, {388, 9}}) {
        EXPECT_EQ(std::memcmp(&file[offset], &value, sizeof(value)), 0) << offset;
    }
    EXPECT_FALSE(index.Save(folder / "x/index.bf/beneath"));
}

TEST_F(MountTest, UpdatesSurviveALaunchUnlessTheAppIsNewer) {
    for (const auto& [code, kept] : {std::pair("5", true), {"6", true}, {"", true}, {"4", false}}) {
        Update({"file"}, Format("[GameSetting]\nverCode={0}\n", code));
        MountPackages();
        EXPECT_EQ(Holds("file"), kept) << code;
        EXPECT_EQ(Files::Exists(update1), kept);
        EXPECT_EQ(ShippedText(), "shipped");
    }
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(MountTest, AnIndexThatDoesNotMatchFallsBackToTheShippedPackage) {
    for (const std::string& lost : {indexFile, update1}) {
        Update({"file"}, "v2");
        Files::Remove(lost);
        MountPackages();
        EXPECT_THAT(sIO::GetFiles(sIO::persistentPackageRoot()), ElementsAre(indexFile));
        EXPECT_FALSE(Holds("file"));
        EXPECT_EQ(ShippedText(), "shipped");
    }
    EXPECT_EQ(TakeMarker(), "");
}

TEST_F(MountTest, ADamagedIndexIsDeletedAndNeverUnsafe) {
    const Bytes sound = Files::Read(indexFile);
    ASSERT_THAT(Index().readOnlyFiles, Not(IsEmpty()));
    const auto package = Index().readOnlyFiles.front();
    const auto load = [&](ByteSpan content, bool withMarker) {
        Overwrite(indexFile, content);
        BootFileMap::Reset();
        Index().AddFileSystem(0, package);
        bool loaded = false;
        ErrorOf([&] { loaded = withMarker ? Index().Open(indexFile) : Index().Load(indexFile); });
        return loaded;
    };
    for (const std::size_t length : {0ul, 15ul, 100ul, 120ul, sound.size() - 1}) {
        EXPECT_FALSE(load(ByteSpan(sound).first(length), true));
        EXPECT_THAT(TakeMarker(), StartsWith("open boot file exception!!!"));
        EXPECT_FALSE(Files::Exists(indexFile));
    }
    // One bit of each byte is enough within the first entry's name field.
    const auto isName = [](std::size_t byte) { return byte >= 124 && byte < 124 + 256; };
    for (std::size_t bit = 0; bit < 8 * (124 + 268); bit += isName(bit / 8) ? 8 : 1) {
        Bytes flipped = sound;
        flipped[bit / 8] ^= 1 << bit % 8;
        if (!load(flipped, false)) continue;
        for (const auto& entry : Index().GetAllFile()) ASSERT_TRUE(Index().GetFileStream(entry.first)) << bit;
    }
    EXPECT_THAT(log.errors, Contains(StartsWith("文件长度错误!indexHeader.fileNum:")));
}

TEST_F(MountTest, ADamagedPackageStopsTheMountAndAsksForAWipe) {
    Update({"file"}, "v2");
    FileStream(update1, FileStream::Mode::Update).SetLength(5000);
    vfsInit mount;
    std::vector<std::string> reported;
    mount.exception = [&](const std::string& message) { reported.push_back(message); };
    RunToEnd(mount.GoInitialize());
    EXPECT_THAT(reported, ElementsAre("File Error!!"));
    EXPECT_THAT(TakeMarker(), StartsWith("文件效验错误!!!"));
    EXPECT_THAT(FileSystem::readOnly, IsEmpty());
}

TEST_F(MountTest, AnAppWithoutAPackageLogsWhy) {
    // The pool would go on reading the package that the fixture mounted.
    StreamPool::Instance().Release(false);
    Files::Replace(shipped, "hello");
    RunToEnd(vfsInit().GoInitialize());
    Files::Remove(shipped);
    RunToEnd(vfsInit().GoInitialize());
    EXPECT_THAT(log.errors,
                ElementsAre(shipped + " is no package", "there is no package in " + folder / "app/AssetBundles"));
}

TEST_F(MountTest, APackageThatCannotBeReadStopsTheMountWithoutAskingForAWipe) {
    // Root may read any file, so for root this thread opens files as nobody, who then owns the test's files.
    const std::optional<Account> user = geteuid() == 0 ? Nobody() : std::nullopt;
    if (geteuid() == 0 && !user) GTEST_SKIP() << "root may read any file, and there is no user nobody";
    Update({"file"}, "v2");
    if (user) HandOver(folder.Path(), *user);
    std::vector<std::string> reported;
    for (const std::string& package : {update1, shipped}) {
        chmod(package.c_str(), 0);
        if (user) setfsuid(user->user);
        vfsInit mount;
        mount.exception = [&](const std::string& message) { reported.push_back(message); };
        RunToEnd(mount.GoInitialize());
        setfsuid(geteuid());
        chmod(package.c_str(), S_IRUSR | S_IWUSR);
    }
    EXPECT_THAT(reported, ElementsAre("File Error!!", "File Error!!"));
    EXPECT_EQ(TakeMarker(), "");
}

TEST_F(MountTest, ADamagedBundleWritesTheCleanMarker) {
    const std::string md5 = FileSystem::Instance().GetMd5("a_txt.assetbundle");
    const Bytes sound = TesselFileHelper::ReadFile(md5);
    Bytes flipped = sound;
    flipped[22] ^= 1;
    for (const Bytes& content : {flipped, Bytes(sound.begin(), sound.end() - 1)}) {
        TesselFileHelper().AddFile(content, md5);
        EXPECT_FALSE(FileSystem::LoadAssetBundle(md5));
        EXPECT_EQ(TakeMarker(), "assetBundle is NULL!! " + md5);
    }
    StreamPtr stream;
    EXPECT_FALSE(FileSystem::LoadAssetBundleStream("unknown", stream));
    EXPECT_EQ(TakeMarker(), "");
    EXPECT_FALSE(FileSystem::LoadAssetBundleAsync("unknown", stream));
    EXPECT_EQ(TakeMarker(), "LoadAssetBundleAsync failed!! assetBundleName: unknown");
    EXPECT_FALSE(FileSystem::GetLoadUpdateFile("unknown"));
    EXPECT_EQ(TakeMarker(), "Read FileMap Error!!!:fileMapName:unknown");
    EXPECT_FALSE(FileSystem::GetLoadUpdateFile(FileSystem::Instance().GetMd5("manifestAsset.qab")));
    EXPECT_EQ(TakeMarker(), "Init failed!! localUpdateFile is null");
}

TEST_F(MountTest, AStoreRefusesToWorkByNameAndKeepsTheFile) {
    iFileSystem& store = *FileSystem::readOnly.at(0);
    Bytes bytes = {1};
    EXPECT_FALSE(store.ReadFile("verInfo.txt", bytes));
    EXPECT_THAT(bytes, IsEmpty());
    EXPECT_FALSE(store.WriteFIle("new.txt", AsBytes("new")));
    EXPECT_NE(ErrorOf([&] { store.RemoveFile("verInfo.txt"); }), "");
    EXPECT_TRUE(store.ReadFile("verInfo.txt"));
    EXPECT_FALSE(store.ReadFile("new.txt"));
}

TEST_F(MountTest, AllPackagesTogetherRefuseTheStoreOperationsOfOne) {
    Bytes bytes;
    const std::function<void()> refused[] = {
        [] { VisualFileSystem::GetPath(); },
        [] { VisualFileSystem::GetSort(); },
        [&] { VisualFileSystem::ReadFile("verInfo.txt", bytes); },
        [] { VisualFileSystem::WriteFIle("new.txt", AsBytes("new")); },
        [] { VisualFileSystem::RemoveFile("verInfo.txt"); },
    };
    for (const auto& operation : refused) EXPECT_THAT(ErrorOf(operation), HasSubstr("is not implemented"));
    EXPECT_FALSE(VisualFileSystem::RemoveFile(0));
    EXPECT_THAT(VisualFileSystem::ReadFile("new.txt"), IsEmpty());
    EXPECT_FALSE(VisualFileSystem::ReadFile("verInfo.txt").empty());
    EXPECT_TRUE(VisualFileSystem::fileMap().ExistFile(FileSystem::Instance().GetMd5("a_txt.assetbundle")));
}

TEST_F(MountTest, ServedBytesAndLooseFilesLoadWithTheBundleKey) {
    const std::string served =
        folder / "server/androidtest/AssetBundles/" + FileSystem::Instance().GetMd5("a_txt.assetbundle");
    const auto fromBytes = FileSystem::LoadBundleFromBytesAsync(std::make_shared<MemoryStream>(Files::Read(served)));
    ASSERT_TRUE(RunUntil([&] { return fromBytes->IsDone(); }));
    EXPECT_TRUE(fromBytes->Bundle()->LoadAsset("Assets/AssetsPackage/a.txt"));

    TesselConfig::sfPackage = false;
    StreamPtr stream;
    EXPECT_TRUE(FileSystem::LoadAssetBundleStream(served, stream));
    EXPECT_FALSE(FileSystem::LoadAssetBundleStream("missing", stream));
    EXPECT_FALSE(stream);
    EXPECT_EQ(TakeMarker(), "missing failed!!!");
}

TEST_F(MountTest, ThePackageIsReadInPlaceFromTheAppsZipOrItsSplit) {
    const std::string entry = "assets/AssetBundles/Package0.sfp";
    AppArchive::Use(folder.Write("base.apk", StoredZip({{"classes", "odd"}})));
    vfsInit mount;
    RunToEnd(mount.GoInitialize());
    EXPECT_THAT(mount.exceptionMsg, StartsWith("File Error:"));

    const std::string zip = StoredZip({{"first", "x"}, {entry, std::string(AsText(Files::Read(shipped)))}});
    Files::Remove(shipped);
    const std::string split = folder.Write("split_base_assets.apk", zip);
    MountPackages();
    EXPECT_EQ(FileSystem::readOnly.at(0)->GetPath(), split);
    EXPECT_EQ(ShippedText(), "shipped");
}

TEST_F(MountTest, ASlowRebuildSpreadsOverFramesWithRisingProgress) {
    Files::Remove(indexFile);
    Clock::SetSecondsSource([now = 0.0]() mutable { return now += 0.06; });
    vfsInit mount;
    std::vector<int> progress;
    mount.initProgress = [&](int percent) { progress.push_back(percent); };
    const auto run = New<SequenceRun>(mount.GoInitialize());
    run->Start();
    RunFrames(7);
    EXPECT_FALSE(run->IsDone());
    RunFrames(10);
    EXPECT_TRUE(run->IsDone());
    EXPECT_THAT(progress, AllOf(testing::IsSupersetOf({0, 20, 90, 100}), SizeIs(11), testing::WhenSorted(progress)));
}

TEST_F(MountTest, AFileThatFailsItsCheckLeavesTheIndexAndFailsTheFlush) {
    TesselFileHelper writer;
    Add(writer, "good");
    EXPECT_FALSE(writer.AddFile(Bytes(), "empty"));
    EXPECT_TRUE(writer.AddFile(ToBytes("bad"), "0123"));
    EXPECT_TRUE(writer.AddFile(ToBytes("trusted"), "4567"));
    writer.AddWhiteList("4567");
    EXPECT_FALSE(writer.Flush());
    EXPECT_THAT(writer.failedFiles, ElementsAre("0123"));
    EXPECT_THAT(log.errors, Contains("validate error!:0123"));

    MountPackages();
    EXPECT_TRUE(Holds("good"));
    EXPECT_FALSE(Index().ExistFile("0123"));
    EXPECT_FALSE(VisualFileSystem::GetBundleStream("0123"));
}

TEST_F(MountTest, TheVersionFileStaysWhereItIsWhileTheIndexCannotBeSaved) {
    Update({"file"}, "v2");
    Files::CreateFolder(indexFile + ".1.partial");
    EXPECT_NE(ErrorOf([] { TesselFileHelper().AddFile(ToBytes("v3"), "verInfo.txt"); }), "");
    MountPackages();
    EXPECT_EQ(VersionFile(), "v2");
    EXPECT_TRUE(Holds("file"));
}

TEST_F(MountTest, AnUnfinishedUpdatesPackageKeepsItsNumberAndLosesItsFilesLater) {
    TesselFileHelper unfinished;
    const std::string orphan = Add(unfinished, "orphan");
    MountPackages();
    EXPECT_EQ(+Index().indexHeader.fileNo, 1);
    EXPECT_TRUE(VisualFileSystem::GetBundleStream(orphan));
    Update({"file"}, "v2");
    MountPackages();
    EXPECT_FALSE(VisualFileSystem::GetBundleStream(orphan));
}

TEST_F(MountTest, AnUpdateSpillsIntoASecondPackageAndTheNextOneCleansBoth) {
    Update({"first"}, "v2");
    constexpr int kFiles = 10'010;
    std::vector<std::string> contents;
    contents.reserve(kFiles);
    for (int i = 0; i < kFiles; ++i) contents.push_back(ToText(i));
    Update(contents, "v3");
    MountPackages();
    ASSERT_THAT(FileSystem::persistent, SizeIs(2));
    EXPECT_EQ(VersionFile(), "v3");
    EXPECT_FALSE(Holds("first"));
    EXPECT_TRUE(Holds("0") && Holds("10009"));

    const std::int64_t size = sIO::GetFileSize(update1);
    Update({"0", "10009", "last"}, "v4");
    MountPackages();
    EXPECT_EQ(VersionFile(), "v4");
    EXPECT_TRUE(Holds("0") && Holds("10009") && Holds("last"));
    int stored = 0;
    for (const auto& package : Index().persistentFiles) stored += package->Package().FileCount();
    EXPECT_EQ(stored, 4);
    EXPECT_EQ(sIO::GetFileSize(update1), size);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(MountTest, AFileMapKeepsTheEntriesAfterARepeatedKey) {
    UpdateFile map;
    map.fileName = {"a", "b", "a", "c"};
    map.md5 = {"1", "1", "2", "3"};
    EXPECT_NE(ErrorOf([&] { map.OnAfterDeserialize(); }), "");
    map.size.resize(4);
    map.OnAfterDeserialize();
    EXPECT_THAT(map.GetMd5("b"), testing::Pointee(std::string("1")));
    EXPECT_THAT(map.GetMd5("c"), testing::Pointee(std::string("3")));
    EXPECT_THAT(map.GetFileName("2"), testing::Pointee(std::string("a")));
}

}  // namespace

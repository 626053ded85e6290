#pragma once

#include <atomic>

#include "core/bundles/ResourceAccess.h"
#include "core/config/GameConfigManager.h"
#include "engine/platform/Device.h"
#include "packagefs/TestContent.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/sIO.h"
#include "packagefs/streams/StreamPool.h"
#include "streaming/StreamingTypes.h"
#include "streaming/resources/ResourceManager.h"
#include "streaming/update/AssetbundleUpdater.h"
#include "support/TestServer.h"

/// An update screen with a user in front of it.
class TestScreen : public Shared, public IProgressListener {
public:
    void UpdateStatus(::UpdateStatus status) override { statuses.push_back(status); }
    void UpdateProgress(float current, float total) override { progress = Format("{0}/{1}", current, total); }
    Ref<WaitClick> WaitAction(int title, int content, int text1, std::string_view param) override {
        return Show(Format("{0} {1} [{2}]{3}", title, content, text1, param));
    }
    Ref<WaitClick> WaitAction(int title, int content, int text1, int text2, std::string_view param) override {
        return Show(Format("{0} {1} [{2} {3}]{4}", title, content, text1, text2, param));
    }
    Ref<WaitClick> WaitAction(int, int, int, int, int, std::string_view) override { return nullptr; }

    bool HasGivenUp() const { return dialogs.size() > patience; }

    /// The button to press.
    std::function<int()> answer = [] { return 1; };
    /// The user answers this many dialogs, and closes the app at the next.
    std::size_t patience = 50;

    std::vector<std::string> dialogs;
    std::vector<::UpdateStatus> statuses;
    std::string progress;

private:
    Ref<WaitClick> Show(std::string dialog) {
        dialogs.push_back(std::move(dialog));
        const auto click = New<WaitClick>();
        if (!HasGivenUp()) click->clickIndex = answer();
        return click;
    }
};

/// A device that was shipped with version 1 of some content, and the folder of its content server.
class UpdateFixture : public EngineTest, private ResourceAccess {
protected:
    static inline const std::string kChannel = "/androidtest/AssetBundles/";

    UpdateFixture() {
        RegisterStreamingTypes();
        ResourceAccess::Install(*this);
        // The tables of a full-sized package are 3 MB, which would be most of these tests' work.
        Tessel::TesselFileHelper::filesPerPackage = 50;
        Device::SetReachability(NetworkReachability::LocalNetwork);
        AssetbundleUpdater::quitHook = [this] { ++quits; };
        AssetbundleUpdater::reloadHook = [] { return Local().Init(); };
        BuildContent(folder.Path(), FilesOf(1), {.resVersion = "1.0.1"});
    }
    /// Leaves nothing that points to this fixture.
    ~UpdateFixture() override {
        ResourceAccess::Install(shipped_);
        AssetbundleUpdater::quitHook = nullptr;
    }

    static Tessel::GameConfigManager& Local() { return Tessel::GameConfigManager::Instance(); }

    /// Each version changes one file, keeps one and has one that no other version has.
    static ContentFiles FilesOf(int version) {
        return {
            {"changed.txt", ToText(version)}, {"kept.txt", "kept"}, {Format("only{0}.txt", version), ToText(version)}};
    }
    void Publish(int version, int code = 1) {
        const std::string number = Format("1.0.{0}", version);
        BuildContent(folder / "cdn", FilesOf(version), {.appVersion = number, .resVersion = number, .code = code});
    }
    std::string Served(const std::string& name) const { return folder / "cdn/server" + kChannel + name; }

    /// The version whose files the scripts would get; 0 for a mixture.
    static int VersionSeen() {
        const int version = Local().ResVersion.Build();
        for (const auto& [path, text] : FilesOf(version)) {
            if (Tessel::ResourceManager::LoadBytes(path) != ToBytes(text)) return 0;
        }
        return Tessel::Config::fileError ? 0 : version;
    }

    /// Lets go of all that the last launch held, and does what the next does before the update.
    void Boot() {
        using Tessel::ResourceManager;
        if (!server) server.emplace().ServeFolder(folder / "cdn/server");
        const bool again = ResourceManager::IsInited();
        if (again) ResourceManager::ForceCleanup(true, true);
        Tessel::FileSystem::Close();
        Tessel::StreamPool::Instance().Release(true);
        if (Files::Exists(Tessel::Config::cleanFile())) Tessel::sIO::SafeRemoveDir(Tessel::GamePath::persistentPath());
        Tessel::Config::fileError = false;
        MountPackages();
        again ? ResourceManager::ReInit() : ResourceManager::Initialize();
        RunToEnd(Local().Init());
        Tessel::GameConfigEx::SetOpenGameUpdate(*Local().runtimeConfig, true);
        Tessel::GameConfigEx::SetLocalServerUrl(*Local().runtimeConfig, server->Url());
        server->ForgetRequests();
        screen = New<TestScreen>();
        quits = 0;
    }

    /// Whether the launch would go on to the scripts.
    bool Update() {
        const auto updater = New<AssetbundleUpdater>(screen);
        const auto run = New<SequenceRun>(updater->StartCheckUpdate());
        run->Start();
        const auto isOver = [&] {
            if (stalled.exchange(false)) RunSeconds(120, Time::kMaximumDelta);
            return run->IsDone() || screen->HasGivenUp();
        };
        constexpr float kShortFrame = 0.002f;
        EXPECT_TRUE(RunUntil(isOver, kShortFrame));
        run->Stop();
        EXPECT_EQ(quits, updater->HasQuit() ? 1 : 0);
        return !screen->HasGivenUp() && !updater->HasQuit();
    }

    /// The version that the scripts of the next launch start on; -1 when they do not.
    int Launch() {
        Boot();
        screen->patience = 0;
        return Update() ? VersionSeen() : -1;
    }

    Ref<TestScreen> screen;
    int quits = 0;
    /// The server sets it to let the time-out pass at once.
    std::atomic<bool> stalled = false;
    std::optional<TestServer> server;

private:
    ResourceAccess& shipped_ = ResourceAccess::Current();

    std::optional<Bytes> LoadLuaBytes(const std::string& path) override {
        return Tessel::ResourceManager::LoadLuaBytes(path);
    }
};

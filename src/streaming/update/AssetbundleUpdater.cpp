/*
 * Runs one hot update as a chain of coroutines: it reads the server's version file, compares the
 * server's file map with the local one by MD5, has the missing files fetched, and reloads the
 * content. `StartCheckUpdate` is the entry, and its steps share the server's versions, its
 * manifest and the download queue as members, so each step relies on those before it. A step that
 * cannot go on shows a dialog, asks the host to quit and throws `Ended`, which unwinds to the
 * entry. The downloads themselves and the storing of files are member functions defined in
 * UpdateDownloads.cpp.
 */
#include "streaming/update/AssetbundleUpdater.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/bundles/AssetBundleConfig.h"
#include "core/bundles/AssetBundleUtility.h"
#include "core/config/GameConfigManager.h"
#include "core/logging/Logger.h"
#include "core/settings/ContentServer.h"
#include "core/settings/GlobalSetting.h"
#include "core/settings/URLSetting.h"
#include "core/utility/GameUtility.h"
#include "engine/base/ScopeExit.h"
#include "engine/data/Md5.h"
#include "engine/frame/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Type.h"
#include "packagefs/FileSystem.h"
#include "packagefs/mount/vfsInit.h"
#include "packagefs/paths/GamePath.h"
#include "packagefs/streams/StreamPool.h"
#include "streaming/resources/ResourceManager.h"
#include "streaming/update/ScriptProgressListener.h"

using namespace Tessel;
using AssetBundles::Manifest;

namespace {

/// The device's storage is not asked. A disk that is really full shows in the writes.
constexpr std::int64_t kFreeMegabytes = 20430;
// In seconds, waited after the user has pressed the retry button.
constexpr float kFileMapRetryDelay = 0.5f;
constexpr std::string_view kNoServer = "no content server is set: neither cdnUrl nor objectStorage names one";

// Gives a reference, so an assignment to `ResVersion` through it changes the shared instance.
GameConfigManager& Local() {
    return GameConfigManager::Instance();
}

// `start` has to come from `Clock::Seconds()`. The cast cuts the fraction: 0.0125 seconds give 12.
int MillisecondsSince(double start) {
    return static_cast<int>((Clock::Seconds() - start) * 1000);
}

// Ends in a slash, so callers append a file name directly. Any host type but production gets the
// test folder. An empty server still gives an address, "/androidtest/.../", so the caller has to
// test the server itself.
std::string ResourceAddress(std::string_view server) {
    const bool isProduction = GlobalSetting::AppHostType == GlobalSetting::kProductionHostType;
    return Format("{0}/{1}/{2}/", server, isProduction ? "androidv20" : "androidtest",
                  AssetBundles::BuildUtils::ManifestBundleName);
}

bool IsMd5(std::string_view name) {
    constexpr std::size_t kDigits = 32;
    return name.size() == kDigits && name.find_first_not_of("0123456789abcdefABCDEF") == name.npos;
}

/// Takes the file list, and unloads the bundle. Empty when there is none, which writes the clean marker.
Ref<Manifest> ManifestOf(const Ref<AssetBundle>& bundle) {
    Ref<Manifest> manifest = New<Manifest>();
    if (!manifest->LoadFromBundle(bundle)) return nullptr;
    bundle->Unload(false);
    return manifest;
}

Ref<Manifest> LocalManifest() {
    // Declared here so that the stream outlives the reading of the bundle in `ManifestOf`.
    StreamPtr stream;
    return ManifestOf(FileSystem::LoadAssetBundleStream(Local().FileMapName, stream));
}

/// Milliseconds from 1970 on the device's own wall clock, with their fraction.
double LocalMilliseconds() {
    const double now = Clock::PreciseUnixMilliseconds();
    // Rounds down before 1970 too, where a plain cast would round towards zero. The fraction is
    // not lost, because the offset is added to `now` and not to `seconds`.
    const auto seconds = static_cast<std::int64_t>(std::floor(now / 1000));
    const DateTime local = DateTime::FromUnixSeconds(seconds);
    // `std::tm` counts months from 0 and years from 1900, hence the two subtractions.
    std::tm fields = {.tm_sec = local.second,
                      .tm_min = local.minute,
                      .tm_hour = local.hour,
                      .tm_mday = local.day,
                      .tm_mon = local.month - 1,
                      .tm_year = local.year - 1900};
    // `timegm` reads the local fields as if they were UTC, so the difference is the zone's offset.
    // Two hours ahead of UTC, second 0 has the local time 02:00, which reads as 7200, and 7200000
    // milliseconds are added.
    return now + static_cast<double>(timegm(&fields) - seconds) * 1000;
}

}  // namespace

AssetbundleUpdater::AssetbundleUpdater(const Ref<Shared>& listener) : mListener(listener) {
    // A script's table is no `IProgressListener`, so an adapter takes its place and keeps the
    // table.
    if (const Ref<Table> table = Cast<Table>(listener)) mListener = New<ScriptProgressListener>(table);
    // Called for its check alone: an unsuitable listener throws here and not in the middle of an
    // update.
    Listener();
}

Sequence AssetbundleUpdater::StartCheckUpdate() {
    // Thrown before `finish` exists, so a refused second call does not clear the flag of the
    // update that is running.
    if (std::exchange(running_, true)) throw Error("this updater is running already");
    // Keeps the updater alive while the coroutine is suspended. It stands before `finish`, so it
    // is released after that has used `this`.
    const Ref<AssetbundleUpdater> self = this;
    const ScopeExit finish([this] {
        running_ = false;
        AbandonDownloads();
    });
    updateDirty = hasQuit_ = false;
    Listener().UpdateStatus(UpdateStatus::Checking);

    // C++ allows no `co_await` inside a handler, so a failure is only noted there and the dialog
    // follows below. `Ended` is no `std::exception` and has its own empty handler: its dialog and
    // quit request are already done.
    bool failed = false;
    try {
        co_await CheckUpdate();
        // Reached only when no step threw. With updates switched off, `CheckUpdate` has copied the
        // local version, so this changes nothing.
        Local().ResVersion = serverResVersion;
    } catch (const Ended&) {
    } catch (const std::exception& error) {
        Log::Exception(error);
        failed = true;
    }
    Logger::clientVerstion = Local().AppVersion.ToString();
    // Sent after a failure or a quit as well. When an update was applied, it follows `Finish`.
    Listener().UpdateStatus(UpdateStatus::Extracting);

    if (ResourceManager::error) Logger::Log("Update Failed, Error Message:" + ResourceManager::errorMsg);
    // `hasQuit_` prevents a second dialog and a second quit request after `GiveUp`.
    if ((failed || ResourceManager::error) && !hasQuit_) co_await QuitGameTips();
}

void AssetbundleUpdater::QuitGame() {
    // The download loop tests this flag after each frame and throws `Ended`, so a script's call
    // also stops a running update.
    hasQuit_ = true;
    FileSystem::Close();
    if (quitHook) quitHook();
}

Sequence AssetbundleUpdater::QuitGameTips() {
    co_await Ask(UpdateDialogs::kCannotUpdate);
    QuitGame();
}

TesselFileHelper& AssetbundleUpdater::fileHelper() {
    // Made on first use and then kept, so the files added during the download and the later flush
    // go through the same helper.
    if (!fileHelper_) fileHelper_ = New<TesselFileHelper>();
    return *fileHelper_;
}

// Compares content and not names: a file that was only renamed is not fetched. With local MD5s a
// and b, and b and c on the server, only c is returned. `md5` and `size` are parallel, so one
// index serves both.
std::vector<DownloadFileInfo> AssetbundleUpdater::GetUpdateFileList(const UpdateFile& local, const UpdateFile& server) {
    std::vector<DownloadFileInfo> missing;
    for (std::size_t i = 0; i < server.md5.size(); ++i) {
        if (!local.GetFileName(server.md5[i])) missing.push_back({server.md5[i], server.size[i]});
    }
    return missing;
}

bool AssetbundleUpdater::IsDiskEnoughKB(std::int64_t kb) {
    Logger::Log(Format("DownloadSize:{0}KB, freeDisk:{1}M", kb, kFreeMegabytes));
    // The limit is 20430 * 1024 = 20920320 KB, and a size of exactly that is already refused.
    return kb < kFreeMegabytes * 1024;
}

std::string AssetbundleUpdater::KBSizeToString(std::int64_t kbSize) {
    // 1023 gives "1023K", and 1024 gives "1.0M".
    return kbSize >= 1024 ? Format("{0:0.0}M", static_cast<float>(kbSize) / 1024) : Format("{0}K", kbSize);
}

IProgressListener& AssetbundleUpdater::Listener() const {
    // The object is held as `Shared`, which owns it, while the interface is a separate base, so
    // reaching it takes a cast at run time.
    auto* listener = dynamic_cast<IProgressListener*>(mListener.Get());
    if (!listener) throw Error("the updater has no progress listener");
    return *listener;
}

Sequence AssetbundleUpdater::Ask(UpdateDialog dialog, std::string parameter) {
    const auto [title, content, button, secondButton] = dialog;
    const Ref<WaitClick> click = secondButton ? Listener().WaitAction(title, content, button, secondButton, parameter)
                                              : Listener().WaitAction(title, content, button, parameter);
    co_await click;
    // Copied at once, since the listener may reuse the handle for the next dialog.
    answer_ = click->clickIndex;
}

Sequence AssetbundleUpdater::GiveUp(UpdateDialog dialog) {
    co_await Ask(dialog);
    QuitGame();
    // Callers need no check after `co_await GiveUp()`, as control does not come back to them.
    throw Ended();
}

Sequence AssetbundleUpdater::CheckUpdate() {
    const bool isOpen = GameConfigEx::IsOpenGameUpdate(*Local().runtimeConfig);
    Logger::Log(Format("IsOpenGameUpdate {0}", isOpen));
    // The server's versions are set to the local ones, so `StartCheckUpdate` can take them over
    // without a request.
    if (!isOpen) {
        serverAppVersion = Local().AppVersion;
        serverResVersion = Local().ResVersion;
        co_return;
    }
    co_await GetUrlListAndCheckUpdate();
    // Any difference counts, not just a higher number: a server that went back from 1.2.5 to 1.2.4
    // starts an update too.
    const bool needUpdateGame = serverResVersion != Local().ResVersion;
    if (needUpdateGame) co_await CheckGameUpdate();
}

Sequence AssetbundleUpdater::GetUrlListAndCheckUpdate() {
    Logger::Log("GetUrlListAndCheckUpdate: LocalServerGetUrlList");
    // Content that names no server of its own can be deployed anywhere.
    const std::string server = ContentServer::ForUpdates();
    URLSetting::SERVER_RESOURCE_URL = ResourceAddress(server);
    // An address without a server could only run out its time.
    std::string why = server.empty() ? std::string(kNoServer) : "";
    Bytes body;
    if (!server.empty()) {
        const Ref<WebHttp> request = WebHttp::Create(URLSetting::SERVER_RESOURCE_URL + GamePath::resInfo);
        co_await request;
        request->Dispose();
        // Nothing suspends between `Dispose` and these reads, so the request cannot be handed out
        // again before its body is taken.
        why = request->Failure();
        if (why.empty()) body = std::move(request->bytes);
    }
    // Runs even with an empty body, because it creates `serverConfig`, which the log and the test
    // of the version code below dereference. An earlier reason, such as a failed request, is kept
    // over the one found here.
    const std::string unusable = ReadVersionFile(std::move(body));
    if (why.empty()) why = unusable;
    if (!why.empty()) Logger::Log("连接错误 url:" + URLSetting::SERVER_RESOURCE_URL + "/verInfo.txt, " + why);
    LogVersionInfo();
    if (!why.empty()) co_await GiveUp();
    // A missing code counts as empty text. Updates stored under another code are dropped before
    // any file maps are compared.
    if (serverConfig->GetVerCode().value_or("") != Local().VerCode) co_await DropEarlierUpdates();
}

std::string AssetbundleUpdater::ReadVersionFile(Bytes body) {
    serverConfig = New<GameConfig>();
    serverConfig->Load(std::move(body));
    const std::optional<std::string> appText = serverConfig->GetAppVersion();
    const std::optional<std::string> resText = serverConfig->GetResVersion();
    const std::optional<Version> appVersion = Version::TryParse(appText.value_or(""));
    const std::optional<Version> resVersion = Version::TryParse(resText.value_or(""));
    // The members are filled before anything is refused, with defaults for what is missing, so the
    // log shows what was read even from an unusable file.
    serverAppVersion = appVersion.value_or(Version());
    serverResVersion = resVersion.value_or(Version());
    serverFileMapName = serverConfig->GetFileMap().value_or("");
    // Reports the first problem only, "appVer" before "resVer", and tells a missing entry from one
    // that does not parse.
    for (const auto& [key, text, version] :
         {std::tuple("appVer", appText, appVersion), {"resVer", resText, resVersion}}) {
        if (!text) return Format("the body is no version file: it has no {0}", key);
        if (!version) return Format("its {0} {1} is not three numbers", key, *text);
    }
    // The name is appended to the download address, and is also the sum that the fetched map has
    // to match.
    if (!IsMd5(serverFileMapName))
        return Format("the file map's name \"{0}\" is refused: it is no MD5", serverFileMapName);
    return {};
}

// Needs `serverConfig`, so it has to come after `ReadVersionFile`.
void AssetbundleUpdater::LogVersionInfo() const {
    std::string text = Format("localResVersion:{0}\n", Local().ResVersion);
    text += Format("localAppVersion:{0}\n", Local().AppVersion);
    text += Format("localFileMapName:{0}\n", Local().FileMapName);
    text += Format("local ResInfo.txt:{0}\n", Local().GetResInfo()->GetContents());
    text += Format("serverAppVersion:{0}\n", serverAppVersion);
    text += Format("serverResVersion:{0}\n", serverResVersion);
    text += Format("serverFileMapName:{0}\n", serverFileMapName);
    text += Format("server ResInfo.txt : {0}\n", AsText(serverConfig->bytes));
    text += Format("SERVER_LIST_URL = {0}\n", URLSetting::SERVER_LIST_URL);
    text += Format("LOGIN_URL = {0}\n", URLSetting::LOGIN_URL);
    text += Format("REPORT_ERROR_URL = {0}\n", URLSetting::REPORT_ERROR_URL);
    text += Format("NOTIFY_URL = {0}\n", URLSetting::NOTICE_URL);
    text += Format("SERVER_RESOURCE_ADDR = {0}\n", URLSetting::SERVER_RESOURCE_URL);
    text += Format("noticeVersion = {0}\n", GameConfigEx::GetNoticeVersion(*Local().runtimeConfig).value_or(""));
    Logger::Log(text);
}

Sequence AssetbundleUpdater::DropEarlierUpdates() {
    // Read before the packages are dropped. Without earlier updates the content in use does not
    // change, and the reload is skipped.
    const bool hadUpdates = !FileSystem::persistent.empty();
    ResourceManager::ForceCleanup(true, false);
    vfsInit mount;
    co_await mount.DropPersistentPackages();
    if (hadUpdates) co_await Reload();
}

Sequence AssetbundleUpdater::CheckGameUpdate() {
    co_await CompareFileMaps();
    // The version differs but each file is present: no download and no question to the user, yet
    // the new version is taken over and the content reloaded.
    if (!updateDirty) {
        Logger::Log("No resources to update...");
        co_await UpdateFinish(false);
        co_return;
    }
    co_await ConfirmDownload();

    double start = Clock::Seconds();
    co_await DownloadUpdateFiles();
    Logger::Log(Format("Update use {0}ms", MillisecondsSince(start)));
    // Has to follow the downloads: it stores the file map and then the version file, which makes
    // the new version the one in use.
    co_await ValidateFile();

    finishedDownloadCount = totalDownloadCount;
    ShowProgress();
    start = Clock::Seconds();
    co_await UpdateFinish(true);
    Logger::Log(Format("UpdateFinish use {0}ms", MillisecondsSince(start)));
    if (!URLSetting::NOTICE_URL.empty()) co_await DownloadNotice();
}

Sequence AssetbundleUpdater::CompareFileMaps() {
    Logger::Log("Resource download url : " + URLSetting::SERVER_RESOURCE_URL);
    const double start = Clock::Seconds();
    StreamPool::Instance().Release(false);
    const Ref<Manifest> local = LocalManifest();
    if (!local) co_await GiveUp();

    co_await DownManiFest(URLSetting::SERVER_RESOURCE_URL + serverFileMapName);
    // The sum matched, but the bundle held no readable manifest. Fetching the same bytes again
    // would not help, so there is no retry.
    if (!serverManifest) co_await GiveUp();
    // The names go into addresses, and later into the paths of loose bundles.
    const std::vector<std::string>& names = serverManifest->manifest->md5;
    if (const auto refused = std::ranges::find_if_not(names, &Files::IsPlainName); refused != names.end()) {
        Logger::LogError(
            Format("The file map names the file \"{0}\", which is refused: it is no plain name", *refused));
        co_await GiveUp();
    }

    needDownloadFiles = GetUpdateFileList(*local->manifest, *serverManifest->manifest);
    updateDirty = !needDownloadFiles.empty();
    Logger::Log(Format("CheckIfNeededUpdate use {0}ms", MillisecondsSince(start)));
}

// Returns only once a body matches the MD5 from the version file. The number of retries has no
// limit, as each one waits for the user.
Sequence AssetbundleUpdater::DownManiFest(std::string url) {
    while (true) {
        Logger::Log("DownManiFest:" + url);
        const Ref<WebHttp> request = WebHttp::Create(url);
        co_await request;
        // Empty stands for a failed request, since even an empty body has an MD5. The choice of
        // the message below relies on this.
        const std::string md5 = request->error.empty() ? Md5::Of(request->bytes) : "";
        if (request->error.empty() && md5 == serverFileMapName) {
            serverManifest =
                ManifestOf(FileSystem::LoadBundleFromBytes(std::make_shared<Vessa::MemoryStream>(request->bytes)));
            // The bytes are moved only after the manifest has been read from them. `ValidateFile`
            // later stores exactly these, under the name they were checked against.
            if (serverManifest) serverManifest->SaveBytes(std::move(request->bytes));
            request->Dispose();
            co_return;
        }
        const std::string why =
            md5.empty() ? request->Failure() : Format("its MD5 is {0}, not {1}", md5, serverFileMapName);
        // Before the dialog, which may wait long for the user.
        Logger::LogError(
            Format("Download host manifest :  {0}\n from url : {1}\n err : {2}", request->saveFileName, url, why));
        co_await Ask(UpdateDialogs::kFileMapFailed);
        // Only now: a disposed request may be handed out again.
        request->Dispose();
        co_await Seconds(kFileMapRetryDelay);
    }
}

Sequence AssetbundleUpdater::ConfirmDownload() {
    std::int64_t downloadSize = 0;
    for (const DownloadFileInfo& file : needDownloadFiles) downloadSize += file.fileSize;
    ResourceManager::ForceCleanup(true, false);
    const double start = Clock::Seconds();
    // Rounds down, so 1535 bytes count as 1 KB.
    const std::int64_t kb = downloadSize >> 10;
    if (!IsDiskEnoughKB(kb)) co_await GiveUp(UpdateDialogs::kDiskGiveUp);
    Logger::Log(Format("GetDownloadAssetBundlesSize : {0}, use {1}ms", KBSizeToString(kb), MillisecondsSince(start)));
    // The dialog has a single button, so it informs and its answer is not looked at. At the limit
    // of 104857600 bytes it shows "100.0M".
    if (downloadSize >= UPDATE_SIZE_LIMIT) co_await Ask(UpdateDialogs::kLargeDownload, KBSizeToString(kb));

    // Both counts are set before `ShowProgress`, which would otherwise report those of an earlier
    // run.
    finishedDownloadCount = 0;
    totalDownloadCount = needDownloadFiles.size();
    Listener().UpdateStatus(UpdateStatus::Loading);
    ShowProgress();
    Logger::Log(Format("{0} resources to update...", totalDownloadCount));

    if (Device::Reachability() != NetworkReachability::CarrierData) co_return;
    co_await Ask(UpdateDialogs::kMobileData);
    // 2 is the second button, to leave. The user has just chosen it, so this quits without the
    // further dialog that `GiveUp` would show.
    if (answer_ != 2) co_return;
    QuitGame();
    throw Ended();
}

Sequence AssetbundleUpdater::UpdateFinish(bool cleanUp) {
    Logger::Log(Format("UpdateFinish, LocalResVersion:{0}, serverResVersion:{1}, cleanUp:{2}", Local().ResVersion,
                       serverResVersion, cleanUp));
    Listener().UpdateStatus(UpdateStatus::Finish);
    // Set before `Reload`, so that whatever the reload hook runs already sees the new version.
    Local().ResVersion = serverResVersion;
    ResourceManager::ForceCleanup(true, false);
    co_await Reload();
}

// The order matters: the file system takes up the changed packages first, then the resource
// manager starts anew on them, and the hook comes last because it reads content through both.
Sequence AssetbundleUpdater::Reload() {
    co_await FileSystem::Instance().InitUpdateFile();
    ResourceManager::ReInit();
    if (reloadHook) co_await reloadHook();
}

Sequence AssetbundleUpdater::DownloadNotice() {
    // The time makes the address differ from one call to the next.
    const Ref<WebHttp> request = WebHttp::Create(Format("{0}?v{1}", URLSetting::NOTICE_URL, LocalMilliseconds()));
    co_await request;
    request->Dispose();
    // The notice is optional: a failure leaves the stored one as it is and does not fail the
    // finished update.
    if (!request->error.empty()) co_return;
    const std::string path =
        AssetBundles::AssetBundleUtility::GetPersistentDataPath(AssetBundles::BuildUtils::UpdateNoticeFileName);
    GameUtility::SafeWriteAllText(path, request->text());
}

void AssetbundleUpdater::Describe(Type<AssetbundleUpdater>& type) {
    // Scripts find the members by these strings, so a changed string breaks them, while a member
    // renamed in C++ does not.
    type.Constructor<Ref<Shared>>()
        .Field("MAX_REQUEST_TIMES", &MAX_REQUEST_TIMES)
        .Field("updateDirty", &AssetbundleUpdater::updateDirty)
        .Property("fileHelper", &AssetbundleUpdater::fileHelper)
        .Method("StartCheckUpdate", &AssetbundleUpdater::StartCheckUpdate)
        .Method("QuitGame", &AssetbundleUpdater::QuitGame)
        .Method("QuitGameTips", &AssetbundleUpdater::QuitGameTips);
}

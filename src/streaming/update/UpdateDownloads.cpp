// The part of `AssetbundleUpdater` that fetches the files and stores them.

#include "core/config/GameConfigManager.h"
#include "core/logging/Logger.h"
#include "core/settings/URLSetting.h"
#include "engine/base/ScopeExit.h"
#include "engine/data/Md5.h"
#include "engine/platform/Device.h"
#include "packagefs/FileSystem.h"
#include "packagefs/manifest/TesselManifest.h"
#include "packagefs/mount/VisualFileSystem.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/GamePath.h"
#include "packagefs/runtime/Debug.h"
#include "streaming/update/AssetbundleUpdater.h"

using namespace Tessel;

namespace {

constexpr int kDownloadTimeOut = 30;
constexpr float kRetryDelay = 1;

/// Whether a finished request brought the file that its name stands for.
bool IsSound(const IWeb& request) {
    const std::string& name = request.saveFileName;
    if (request.downloadProgress() < 1) {
        const std::string failure = request.Failure();
        Logger::Log(Format("{0}, downloadProgress {1}{2}", name, request.downloadProgress(),
                           failure.empty() ? "" : ", " + failure));
        return false;
    }
    if (!request.error.empty()) {
        Logger::Log("file name[" + name + "] load error: " + request.Failure());
        return false;
    }
    Logger::Log("download file :" + name);
    const std::string md5 = Md5::Of(request.bytes);
    if (md5 != name) Logger::Log("check md5 failed, file name:" + name + ", download file md5:" + md5);
    return md5 == name;
}

bool IsInPackages(const std::string& name) {
    if (!FileSystem::fileMap().ExistFile(name)) return false;
    const StreamPtr stream = FileSystem::fileMap().GetFileStream(name);
    const bool isSound = stream && TesselFileHelper::GetFileMD5(*stream) == name;
    Logger::Log((isSound ? "文件已经存在 fileMap :" : "文件验证错误! :") + name);
    return isSound;
}

/// The stored name of a file of the map, when a package holds it; else null, and `gap` says why.
const std::string* StoredName(const UpdateFile& map, const std::string& name, std::string& gap) {
    const std::string* md5 = map.GetMd5(name);
    if (!md5) {
        gap = name + " is missing from it";
    } else if (!FileSystem::fileMap().ExistFile(*md5)) {
        gap = Format("{0} ({1}) is in no package", name, *md5);
    }
    return gap.empty() ? md5 : nullptr;
}

Ref<TesselManifest> ManifestIn(const std::string& md5) {
    StreamPtr stream;
    const Ref<AssetBundle> bundle = VisualFileSystem::LoadAssetBundle(md5, stream);
    const ScopeExit close([&] {
        if (bundle) bundle->Unload(false);
        if (stream) stream->Close();
    });
    return bundle ? bundle->LoadAsset<TesselManifest>(Config::manifestAsset) : nullptr;
}

/// Why the packages would not hold the whole version of this file map, with the first name that is missing or refused;
/// empty when they would. A bundle that the map lacks would be looked up in the shipped package's map instead.
std::string GapInVersion(const UpdateFile& map) {
    for (const std::string& name : map.fileName) {
        if (const std::string refusal = UpdateFile::RefusalOf(name); !refusal.empty()) {
            return name + " is refused: " + refusal;
        }
    }
    std::string gap;
    const std::string* manifestName = StoredName(map, GamePath::manifestAsset, gap);
    if (!manifestName) return gap;
    const Ref<TesselManifest> manifest = ManifestIn(*manifestName);
    if (!manifest) return GamePath::manifestAsset + " holds no manifest";
    for (const AssetBundleInfo& row : manifest->Bundles()) {
        if (!StoredName(map, row.bundle, gap)) return gap;
        for (const std::string& dependency : row.depBundles) {
            if (!StoredName(map, dependency, gap)) return gap;
        }
    }
    return {};
}

}  // namespace

Sequence AssetbundleUpdater::DownloadUpdateFiles() {
    downloadFileErrorTimes = 0;
    while (!needDownloadFiles.empty() || !downloadingRequest.empty()) {
        if (Device::Reachability() == NetworkReachability::NotReachable) {
            co_await Ask(UpdateDialogs::kNetworkRetry);
            co_await Seconds(kRetryDelay);
        }
        co_await CollectDownloads();
        ShowProgress();
        co_await NextFrame();
        if (hasQuit_) throw Ended();  // A script has asked.
        if (!downloadingFailedRequest.empty()) co_await RequeueFailed();
        co_await StartDownloads();
    }
}

Sequence AssetbundleUpdater::CollectDownloads() {
    for (std::size_t i = downloadingRequest.size(); i-- > 0;) {
        const Ref<WebHttpWithFileInfo> request = downloadingRequest[i];
        if (!request->IsDone()) continue;
        downloadingRequest.erase(downloadingRequest.begin() + static_cast<std::ptrdiff_t>(i));
        const bool isSound = IsSound(*request);
        // Taken first: a disposed request may be handed out again while the file is stored.
        const DownloadFileInfo file = request->fileInfo;
        Bytes body = std::move(request->bytes);
        request->Dispose();
        if (isSound) co_await AddFile(std::move(body), file.fileName);
        if (isSound && addFileError.empty()) {
            downloadFileErrorTimes = 0;
            ++finishedDownloadCount;
        } else {
            downloadingFailedRequest.push_back(file);
        }
    }
}

Sequence AssetbundleUpdater::RequeueFailed() {
    if (++downloadFileErrorTimes >= MAX_REQUEST_TIMES) co_await GiveUp(UpdateDialogs::kNetworkGiveUp);
    co_await Ask(UpdateDialogs::kNetworkRetry);
    needDownloadFiles.insert(needDownloadFiles.end(), downloadingFailedRequest.begin(), downloadingFailedRequest.end());
    downloadingFailedRequest.clear();
    co_await NextFrame();
}

Sequence AssetbundleUpdater::StartDownloads() {
    while (downloadingRequest.size() < MAX_DOWNLOAD_NUM && !needDownloadFiles.empty()) {
        const DownloadFileInfo file = std::move(needDownloadFiles.back());
        needDownloadFiles.pop_back();
        // Only the packages count: a file in the temp folder of the bundles would be counted without being stored.
        if (IsInPackages(file.fileName)) {
            ++finishedDownloadCount;
            continue;
        }
        co_await CheckDiskSpace(file.fileSize);
        const auto request = WebHttpWithFileInfo::Create(URLSetting::SERVER_RESOURCE_URL + file.fileName);
        request->fileInfo = file;
        request->timeOut = kDownloadTimeOut;
        request->saveFileName = file.fileName;
        downloadingRequest.push_back(request);
    }
}

void AssetbundleUpdater::AbandonDownloads() {
    for (const auto& request : std::exchange(downloadingRequest, {})) {
        request->Dispose();
        // The pump neither starts it nor waits for its time-out.
        request->isStart = request->reqDone = true;
    }
    downloadingFailedRequest.clear();
}

void AssetbundleUpdater::ShowProgress() const {
    Listener().UpdateProgress(static_cast<float>(finishedDownloadCount), static_cast<float>(totalDownloadCount));
}

Sequence AssetbundleUpdater::AddFile(Bytes bytes, std::string fileName) {
    addFileError.clear();
    co_await CheckDiskSpace(std::ssize(bytes));
    try {
        if (!fileHelper().AddFile(std::move(bytes), fileName)) throw Error(fileName + " was not stored");
    } catch (const std::exception& error) {
        addFileError = "AddFile Exception: " + WithStack(error, ", ");
        Logger::Log(addFileError);
    }
}

Sequence AssetbundleUpdater::CheckDiskSpace(std::int64_t fileSize) {
    for (int retries = 0; !IsDiskEnoughKB(fileSize >> 10); ++retries) {
        if (retries >= MAX_REQUEST_TIMES) co_await GiveUp(UpdateDialogs::kDiskGiveUp);
        co_await Ask(UpdateDialogs::kDiskRetry);
        co_await Seconds(kRetryDelay);
    }
}

// Storing the version file is what switches the device to the new version. All that it names is checked and indexed
// before, and nothing of the old version is dropped until after.
Sequence AssetbundleUpdater::ValidateFile() {
    while (true) {
        Logger::Log("ValidateFile");
        co_await AddFile(*serverManifest->manifestBytes, serverFileMapName);
        if (addFileError.empty()) {
            co_await FlushOrGiveUp(std::nullopt);
            co_await RefuseAPartialVersion();
            co_await AddFile(serverConfig->bytes, GamePath::resInfo);
        }
        if (addFileError.empty()) break;
        co_await Ask(UpdateDialogs::kDiskRetry);
    }
    const std::vector<std::string>& served = serverManifest->manifest->GetMD5();
    NameSet whiteList(served.begin(), served.end());
    whiteList.insert({serverFileMapName, GamePath::filesFileName, GamePath::resInfo});
    co_await FlushOrGiveUp(std::move(whiteList));
}

// Lookups fall back to the old version's file map for a name that the new one lacks, so a map that misses a bundle
// would leave the device on a mixture of two versions, and for good: the next launch would find the new version file
// stored, and fetch nothing.
Sequence AssetbundleUpdater::RefuseAPartialVersion() {
    const std::string gap = GapInVersion(*serverManifest->manifest);
    if (gap.empty()) co_return;
    Logger::LogError(Format("The file map of {0} ({1}) is refused, and {2} stays in use: {3}", serverResVersion,
                            serverFileMapName, GameConfigManager::Instance().ResVersion, gap));
    co_await GiveUp();
}

Sequence AssetbundleUpdater::FlushOrGiveUp(std::optional<NameSet> whiteList) {
    bool flushed = false;
    try {
        if (whiteList) fileHelper().ValidateFile(*whiteList);
        flushed = fileHelper().Flush();
    } catch (const std::exception& error) {
        Config::SetClean(WithStack(error, ""));
    }
    if (!flushed) co_await GiveUp();
}

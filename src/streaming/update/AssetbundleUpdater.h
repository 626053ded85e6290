#pragma once

#include "core/bundles/Manifest.h"
#include "core/config/Version.h"
#include "packagefs/ini/GameConfig.h"
#include "packagefs/mount/TesselFileHelper.h"
#include "streaming/update/IProgressListener.h"
#include "streaming/update/UpdateDialogs.h"
#include "streaming/web/WebRequest.h"

struct DownloadFileInfo {
    /// The MD5 of its content.
    std::string fileName;
    std::int64_t fileSize = 0;
    /// Nothing reads or writes it.
    std::int32_t downloadFailed = 0;
};

class WebHttpWithFileInfo final : public Tessel::WebRequest<WebHttpWithFileInfo> {
public:
    DownloadFileInfo fileInfo;

    /// Does nothing.
    void OnFinish() {}
};

/// The hot update: brings the packages to the content server's version.
///
/// However it ends, even with the process killed, the packages hold one whole version, the old or the new, and the next
/// update goes on from there. An update that cannot finish asks the host to quit, and the scripts must not start then.
class AssetbundleUpdater : public Shared {
public:
    /// Failed passes in a row, and failed tests of the disk space, before the update gives up.
    static inline int MAX_REQUEST_TIMES = 20;
    static constexpr std::size_t MAX_DOWNLOAD_NUM = 10;
    /// From this many bytes on, the user is told the size first.
    static constexpr std::int64_t UPDATE_SIZE_LIMIT = 100 << 20;

    /// Asks the host to close the module.
    static inline std::function<void()> quitHook;
    /// Sets up again what the floors above have read from the content, after that has changed.
    static inline std::function<Sequence()> reloadHook;

    /// `listener` is an object that is an `IProgressListener`, or a script's table with the same functions.
    explicit AssetbundleUpdater(const Ref<Shared>& listener);

    Sequence StartCheckUpdate();
    /// Whether the last update ended in a quit request.
    bool HasQuit() const { return hasQuit_; }
    /// Closes the packages and asks the host to quit.
    void QuitGame();
    /// Tells the user first.
    Sequence QuitGameTips();
    Tessel::TesselFileHelper& fileHelper();

    /// The server's files that `local` lacks, in the server's order.
    static std::vector<DownloadFileInfo> GetUpdateFileList(const Tessel::UpdateFile& local,
                                                           const Tessel::UpdateFile& server);
    static bool IsDiskEnoughKB(std::int64_t kb);
    /// "512K" or "1.5M".
    static std::string KBSizeToString(std::int64_t kbSize);

    static void Describe(Type<AssetbundleUpdater>& type);

    /// The comparison found files to fetch.
    bool updateDirty = false;

private:
    /// Unwinds the steps of an update that has asked to quit.
    struct Ended {};

    IProgressListener& Listener() const;
    /// Shows a dialog, and waits until `answer_` has the pressed button.
    Sequence Ask(UpdateDialog dialog, std::string parameter = {});
    /// Shows a dialog, quits, and raises `Ended`.
    Sequence GiveUp(UpdateDialog dialog = UpdateDialogs::kCannotUpdate);

    Sequence CheckUpdate();
    Sequence GetUrlListAndCheckUpdate();
    /// Why it cannot be used; empty when it can.
    std::string ReadVersionFile(Bytes body);
    void LogVersionInfo() const;
    Sequence DropEarlierUpdates();
    Sequence CheckGameUpdate();
    Sequence CompareFileMaps();
    Sequence DownManiFest(std::string url);
    Sequence ConfirmDownload();
    /// `cleanUp`: files were fetched.
    Sequence UpdateFinish(bool cleanUp);
    static Sequence Reload();
    static Sequence DownloadNotice();

    // In UpdateDownloads.cpp.
    Sequence DownloadUpdateFiles();
    Sequence CollectDownloads();
    Sequence RequeueFailed();
    Sequence StartDownloads();
    void AbandonDownloads();
    void ShowProgress() const;
    Sequence AddFile(Bytes bytes, std::string fileName);
    Sequence CheckDiskSpace(std::int64_t fileSize);
    Sequence ValidateFile();
    /// Gives up when the new file map would not make the packages hold its whole version.
    Sequence RefuseAPartialVersion();
    Sequence FlushOrGiveUp(std::optional<Tessel::NameSet> whiteList);

    Ref<Shared> mListener;
    Ref<Tessel::TesselFileHelper> fileHelper_;
    int answer_ = 0;
    bool running_ = false;
    bool hasQuit_ = false;

    Ref<Tessel::GameConfig> serverConfig;
    Tessel::Version serverAppVersion;
    Tessel::Version serverResVersion;
    std::string serverFileMapName;
    Ref<AssetBundles::Manifest> serverManifest;

    /// Taken from the back.
    std::vector<DownloadFileInfo> needDownloadFiles;
    std::vector<Ref<WebHttpWithFileInfo>> downloadingRequest;
    std::vector<DownloadFileInfo> downloadingFailedRequest;
    /// Passes with a failure since a file was last stored.
    int downloadFileErrorTimes = 0;
    std::size_t totalDownloadCount = 0;
    std::size_t finishedDownloadCount = 0;
    /// Why the last `AddFile` failed; empty when it did not.
    std::string addFileError;
};

/*
 * Mounts the packages at launch and brings the boot index in line with them. The app's packages
 * are opened first, then the persistent ones, of which the outdated are deleted; after that the
 * index is loaded, or rebuilt from the read-only packages alone. `readOnly_` and `persistent_`
 * carry the result from step to step, and other code sees it once `Publish` has copied them to
 * `FileSystem`. The long steps are sequences that pause for a frame now and then, so members can
 * be seen half-way between two frames.
 */
#include "packagefs/mount/vfsInit.h"

#include <algorithm>

#include "engine/base/Text.h"
#include "engine/frame/Clock.h"
#include "engine/platform/AppArchive.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "packagefs/FileSystem.h"
#include "packagefs/ini/GameConfig.h"
#include "packagefs/mount/BootFileMap.h"
#include "packagefs/paths/sIO.h"
#include "packagefs/streams/ByteBuffer.h"
#include "packagefs/streams/StreamPool.h"

namespace Tessel {
namespace {

constexpr double kSecondsBetweenPauses = 0.05;
// Rebuilding the index fills the stretch between these two.
constexpr float kOpenedProgress = 20;
constexpr float kPublishedProgress = 90;

/// An app store may deliver the assets in a file of their own, beside the app's.
std::string AppPackageFile() {
    // `/a/base.apk` becomes `/a/split_base_assets.apk`. A path without `base.apk` stays as it was,
    // and either branch below then gives the same file.
    const std::string split = ReplaceAll(Application::dataPath, "base.apk", "split_base_assets.apk");
    return Files::Exists(split) ? split : Application::dataPath;
}

std::vector<std::string> PackageFiles(const std::string& root) {
    std::vector<std::string> files = sIO::GetFiles(root);
    // The dot and the end of the name both count: a draft such as `Update5.<ext>.partial`, left by
    // an unfinished package creation, is not mounted.
    std::erase_if(files, [](const std::string& file) { return !file.ends_with("." + sIO::sfExt); });
    return files;
}

std::shared_ptr<VFS_File> Opened(const std::string& file, std::int64_t offset, std::int64_t size, bool markDamage) {
    // A file that cannot be opened may be whole, and is no reason to wipe the data.
    if (const std::error_code unreadable = Files::WhyUnreadable(file)) {
        throw Error(Format("{0} cannot be read: {1}", file, unreadable.message()));
    }
    auto package = std::make_shared<VFS_File>();
    try {
        if (markDamage) {
            package->SetBundleStream(file, offset, size);
        } else {
            package->Open(file, offset, size);
        }
    } catch (const std::exception& error) {
        // Whatever was thrown becomes an `Error` that names the file, which is the one type that
        // `GoInitialize` catches around the app's packages.
        throw Error(Format("{0} holds a damaged package: {1}", file, error.what()));
    }
    return package;
}

bool IsPackage(const std::shared_ptr<VFS_File>& package) {
    return package->Package().IsPackage();
}

}  // namespace

Sequence vfsInit::GoInitialize() {
    // Stays set until the last step clears it, so a sequence that ends early by an exception does
    // not look finished.
    exceptionMsg = "unknow";
    readOnly_.clear();
    persistent_.clear();
    BootFileMap::Reset();
    // Both lists are empty here, so lookups find no package of an earlier mount while the new one
    // is under way.
    Publish();
    OnInitProgress(0);

    const bool inArchive = AppArchive::IsInUse();
    if (!inArchive) co_await NextFrame();
    std::string failure;
    try {
        // A file that is no package is mounted all the same, as one without names. The launch then waits for what the
        // package should have held, so the log says why there is none.
        if (const std::string whyNone = OpenAppPackages(readOnly_); !whyNone.empty()) Log::Error(whyNone);
    } catch (const Error& error) {
        // Only the packages' own errors: one in listing the folder ends the sequence.
        failure = inArchive ? Format("File Error:{0}", error.what()) : "File Error!!";
    }
    if (!failure.empty()) co_return OnException(failure);
    const std::string localVersion = readOnly_.empty() ? "" : GetVersion(*readOnly_.front());
    co_await Breathe(kOpenedProgress);

    if (!LoadFileSystem(sIO::persistentPackageRoot(), persistent_)) co_return OnException("File Error!!");
    // Outdated packages have to go before `InitBootFileMap` copies the list into the index.
    // Dropping one also deletes the index file, so `Open` fails and `RebuildIndex` removes the
    // remaining persistent packages as well.
    co_await DropOutdated(localVersion);
    InitBootFileMap();
    if (!BootFileMap::Instance().Open(sIO::sBootFilePersistent())) co_await RebuildIndex();
    // Waits for the index, because a rebuild empties `persistent_`.
    Publish();
    co_await Breathe(kPublishedProgress);

    OnInitProgress(100);
    exceptionMsg.clear();
    co_await NextFrame();
}

Sequence vfsInit::DropPersistentPackages() {
    // Taken over before `Reset` below makes the index forget them; `RebuildIndex` works on these
    // members.
    readOnly_ = BootFileMap::Instance().readOnlyFiles;
    persistent_ = BootFileMap::Instance().persistentFiles;
    FileSystem::persistent.clear();
    // With the index gone, a launch finishes the work should this be cut short.
    sIO::SafeRemoveFile(sIO::sBootFilePersistent());
    BootFileMap::Reset();
    co_await RebuildIndex();
}

// Stops at the first package that fails; those opened before it stay in `list`.
bool vfsInit::LoadFileSystem(const std::string& root, Packages& list) {
    for (const std::string& path : PackageFiles(root)) {
        try {
            list.push_back(Opened(path, VFS_File::kWholeFile, VFS_File::kWholeFile, true));
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

std::string vfsInit::OpenAppPackages(Packages& list, bool markDamage) {
    // The list may already hold packages, and only those added by this call decide whether there
    // is one.
    const std::size_t first = list.size();
    if (AppArchive::IsInUse()) {
        const std::string file = AppPackageFile();
        const std::string entry = sIO::apkRoot + "/AssetBundles/Package0.sfp";
        // The package is read in place, as a stretch of the app's file, without being unpacked
        // first.
        const AppArchive::Extent extent = AppArchive::Locate(file, entry);
        list.push_back(Opened(file, extent.offset, extent.size, markDamage));
        return IsPackage(list.back()) ? "" : Format("{0} of {1} is no package", entry, file);
    }
    const std::string root = sIO::streamingRoot();
    const std::vector<std::string> files = PackageFiles(root);
    for (const std::string& file : files)
        list.push_back(Opened(file, VFS_File::kWholeFile, VFS_File::kWholeFile, markDamage));
    if (std::any_of(list.begin() + first, list.end(), IsPackage)) return "";
    return files.empty() ? Format("there is no package in {0}", root) : Format("{0} is no package", files.front());
}

// Empty stands for each way of having no version: no version file, one that cannot be read, or one
// without a version code.
std::string vfsInit::GetVersion(VFS_File& package) {
    try {
        const StreamPtr stream = package.GetStream(GamePath::resInfo, false);
        if (!stream) return {};
        GameConfig config;
        config.Load(ReadWhole(*stream));
        return config.GetVerCode().value_or("");
    } catch (const std::exception&) {
        return {};
    }
}

Sequence vfsInit::DropOutdated(std::string localVersion) {
    // Runs over a copy, since the loop erases from `persistent_`. The copy also keeps the package
    // alive until its round is over.
    for (const std::shared_ptr<VFS_File>& package : Packages(persistent_)) {
        if (!GameConfig::CheckIsNewVersion(localVersion, GetVersion(*package))) continue;
        // Goes before the package, so that an interruption leaves no index file that names a
        // deleted one.
        sIO::SafeRemoveFile(sIO::sBootFilePersistent());
        RemovePersistentFiles(*package);
        std::erase(persistent_, package);
        co_await NextFrame();
    }
}

Sequence vfsInit::RebuildIndex() {
    // The exchange empties the member first, so that `InitBootFileMap` registers the read-only
    // packages alone.
    for (const auto& package : std::exchange(persistent_, {})) RemovePersistentFiles(*package);
    InitBootFileMap();
    sIO::SafeRemoveDir(sIO::persistentPackageRoot());

    float total = 0;
    float indexed = 0;
    for (const auto& package : readOnly_) total += static_cast<float>(package->Package().FileCount());
    BootFileMap& index = BootFileMap::Instance();
    for (const auto& package : readOnly_) {
        std::vector<SFile::Entry> entries = package->Package().Entries();
        for (auto& [name, blockIndex] : entries) {
            index.SetFile(std::move(name), package->FileNo(), blockIndex);
            index.SetFileNum(package->FileNo());
            // With 5000 of 10000 names done this is half-way from 21 to 89, so 55. Without names
            // the loop body does not run, and nothing is divided by zero.
            co_await Breathe(std::lerp(kOpenedProgress + 1, kPublishedProgress - 1, ++indexed / total));
        }
    }
    // A failure does not stop the launch, as the index in memory is complete.
    index.Save();
}

void vfsInit::InitBootFileMap() const {
    BootFileMap& index = BootFileMap::Instance();
    index.readOnlyFiles = readOnly_;
    index.persistentFiles = persistent_;
    for (const Packages* list : {&readOnly_, &persistent_}) {
        for (const auto& package : *list) index.AddFileSystem(package->FileNo(), package);
    }
}

void vfsInit::Publish() const {
    FileSystem::readOnly.assign(readOnly_.begin(), readOnly_.end());
    FileSystem::persistent.assign(persistent_.begin(), persistent_.end());
}

void vfsInit::RemovePersistentFiles(VFS_File& package) {
    package.Close();
    // Pooled streams may still have the file open, so they are let go before it is deleted. The
    // cache forgets the path because a later package can be given the same one.
    StreamPool& pool = StreamPool::Instance();
    pool.Release(false);
    if (pool.cache) pool.cache->Forget(package.GetPath());
    sIO::SafeRemoveFile(package.GetPath());
}

void vfsInit::OnException(const std::string& message) {
    exceptionMsg = message;
    if (exception) exception(message);
}

void vfsInit::OnInitProgress(float progress) {
    // Cut to whole percents that only rise: after 21.9 is reported as 21, a 21.2 is passed over.
    const int percent = static_cast<int>(progress);
    if (!initProgress || percent <= lastProgress) return;
    lastProgress = percent;
    initProgress(percent);
}

Sequence vfsInit::Breathe(float progress) {
    // Until a pause is due, the caller carries on in the same frame and this progress goes
    // unreported.
    if (!NeedUpdateProgress()) co_return;
    OnInitProgress(progress);
    co_await NextFrame();
}

bool vfsInit::NeedUpdateProgress() {
    const double now = Clock::Seconds();
    // Answering true also books the next pause: after one at 10.00 seconds, calls up to and
    // including 10.05 get false.
    if (time >= now) return false;
    time = now + kSecondsBetweenPauses;
    return true;
}

}  // namespace Tessel

#pragma once

#include "packagefs/mount/VFS_File.h"

namespace Tessel {

/// Mounts the packages and publishes them to `FileSystem`. The persistent ones are deleted, all together, when one is
/// older than the app or the boot index does not match them.
class vfsInit {
public:
    /// Spread over frames. A package that does not open is reported to `exception`, and nothing is published.
    Sequence GoInitialize();
    /// Deletes the persistent packages of a running mount, and leaves it as on a first launch.
    Sequence DropPersistentPackages();

    /// Opens every package in and below `root`. False at the first that fails.
    static bool LoadFileSystem(const std::string& root, Packages& list);
    /// Opens the app's read-only packages into `list`: the one that the app's archive stores, or every package file in
    /// and below the streaming root. A file that is no package opens as one without names. Answers why none of them is
    /// a package, or empty text when one is. Raises an `Error` that says what is wrong when the archive holds no
    /// package that can be read in place, or at the first damaged package, which also writes the clean marker unless
    /// `markDamage` is false.
    static std::string OpenAppPackages(Packages& list, bool markDamage = true);
    /// The version code of a package; empty when it has none.
    static std::string GetVersion(VFS_File& package);

    std::function<void(const std::string& message)> exception;
    /// Percentages, rising.
    std::function<void(int)> initProgress;
    /// "unknow" while it runs, the error after a failure, empty after success.
    std::string exceptionMsg;

private:
    Sequence DropOutdated(std::string localVersion);
    Sequence RebuildIndex();
    void InitBootFileMap() const;
    void Publish() const;
    static void RemovePersistentFiles(VFS_File& package);

    void OnException(const std::string& message);
    void OnInitProgress(float progress);
    /// Reports `progress` and waits a frame, but at most every 50 ms.
    Sequence Breathe(float progress);
    bool NeedUpdateProgress();

    Packages readOnly_;
    Packages persistent_;
    int lastProgress = -1;
    double time = -1;
};

}  // namespace Tessel

#pragma once

#include <deque>

#include "engine/Vocabulary.h"

/// One download: from where, to which file, and whom to tell.
class AsyncHttpPackage : public Shared {
public:
    // The kinds.
    static constexpr int kData = 1;
    static constexpr int kVideo = 2;
    static constexpr int kFile = 3;

    AsyncHttpPackage(std::string url, std::string localFile, int fileType,
                     Callback<void(const std::string&)> downLoaded)
        : Url(std::move(url)),
          LocalFolder(std::move(localFile)),
          FileType(fileType),
          DownLoaded(std::move(downLoaded)) {}

    std::string Url;
    /// The full path of the file, not of a folder.
    std::string LocalFolder;
    int FileType;
    /// Called with `LocalFolder` when the file is in place, and never after a failure.
    Callback<void(const std::string&)> DownLoaded;
    /// Why the download failed, once it has; empty until then.
    std::string Error;
};

/// Fetches pictures, videos and configuration files over http or https. A file appears under its name only when it is
/// whole. A failure is logged, and nothing is tried again.
class AsyncDownSingleton : public Component {
public:
    static AsyncDownSingleton& Instance();

    /// For pictures and videos. One package is taken each frame; a file that exists is served without a download.
    void EnterLoadingQueue(const Ref<AsyncHttpPackage>& package);
    /// Downloads and replaces the file, whatever its kind. It also ends when the server falls silent.
    static Sequence AsyncDownFile(Ref<AsyncHttpPackage> package);
    /// Shows the picture at `url` on the object's image.
    void DownHeadSprite(const Ref<SceneObject>& object, std::string url);

    /// Creates the picture folder.
    static void InitPath();
    static void CreateFile(const std::string& path, ByteSpan bytes);

private:
    void OnFrame() override;

    static inline Ref<AsyncDownSingleton> _instance;
    std::deque<Ref<AsyncHttpPackage>> listPackage;
};

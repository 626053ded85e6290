#pragma once

#include "streaming/downloads/AsyncDownSingleton.h"

/// One place that shows what it has downloaded, such as a board or a stand. Only its newest request is ever shown,
/// however late an older one ends. A file that is in the cache is not fetched again.
class MediaSlot {
public:
    enum class Fit { KeepScale, ScaleToPicture };

    MediaSlot() = default;
    MediaSlot(const MediaSlot&) = delete;
    MediaSlot& operator=(const MediaSlot&) = delete;
    ~MediaSlot() { Cancel(); }

    /// `name` is the file's name in the cache.
    void ShowPicture(SceneObject& quad, const std::string& url, std::string_view name, Fit fit,
                     int fileType = AsyncHttpPackage::kData);
    /// Calls `ready` with the path of "<name>.mp4" once that is there, unless `quad` is gone by then.
    void FetchVideo(SceneObject& quad, const std::string& url, std::string_view name,
                    std::function<void(const std::string&)> ready);
    /// Nothing that was asked for so far is shown any more.
    void Cancel();

private:
    void Fetch(SceneObject& quad, const std::string& url, const std::optional<std::string>& path, int fileType,
               std::function<void(const std::string&)> ready);

    /// The owner of the pending download's callback, which ends with it.
    Ref<Shared> request_;
    Ref<SequenceRun> loading_;
};

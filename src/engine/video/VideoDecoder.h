#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/MainThread.h"
#include "engine/gpu/Picture.h"

namespace Vessa {

struct VideoFrame {
    /// Seconds from the start.
    double time = 0;
    /// None marks the end of the video.
    std::optional<Picture> picture;
};

/// Decodes a local video a few frames ahead, on a thread of its own. After the end it starts over.
class VideoDecoder {
public:
    explicit VideoDecoder(std::string address);

    bool HasFrame() const;
    /// The next frame, if it is there and due at `time`.
    std::optional<VideoFrame> TakeDue(double time);
    /// Why no more frames will come; empty while all is well.
    std::string Failure() const;

private:
    void Run(const std::string& address, const std::stop_token& stop);
    void Offer(VideoFrame frame, const std::stop_token& stop);

    mutable std::mutex mutex_;
    std::condition_variable_any hasRoom_;
    std::deque<VideoFrame> frames_;
    std::string failure_;
    std::optional<InFlight> opening_{std::in_place};
    std::jthread thread_;
};

}  // namespace Vessa

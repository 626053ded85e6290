// A video that a board plays, as the content server sent it: the file, which the decoder reads on a thread of its own,
// frame by frame, to its end.

#include <chrono>
#include <fstream>
#include <thread>

#include "FuzzTarget.h"
#include "engine/video/VideoDecoder.h"

namespace {

using namespace Vessa;

/// Enough to go through a short clip; a longer one is cut there.
constexpr int kMaxFrames = 60;
/// A decoder may take this long over an input before it counts as hanging.
constexpr auto kPatience = std::chrono::seconds(20);

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Application::persistentDataPath + "/clip.mp4";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    VideoDecoder decoder(path);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int frames = 0;
    while (frames < kMaxFrames && decoder.Failure().empty()) {
        if (const std::optional<VideoFrame> frame = decoder.TakeDue(std::numeric_limits<double>::infinity())) {
            if (!frame->picture) break;
            ++frames;
        } else if (std::chrono::steady_clock::now() > deadline) {
            std::abort();  // The decoder hangs.
        } else {
            std::this_thread::yield();
        }
    }
    Fuzz::ExpectOfASeed(frames > 0, "gave no frame");
    Fuzz::ExpectOfASeed(decoder.Failure().empty(), ("failed: " + decoder.Failure()).c_str());
    Fuzz::EndFrame();
    return 0;
}

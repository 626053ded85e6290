/*
 * Decodes on a worker while the calling sequence looks once a frame whether the result is there,
 * so the texture is created and used in the sequence and not on the worker.
 */
#include "streaming/downloads/PictureDecoding.h"

#include <future>

#include "engine/base/MainThread.h"
#include "engine/base/Workers.h"

namespace {

std::future<Picture> DecodeOnWorker(Bytes file) {
    // A `std::packaged_task` can only be moved; the shared pointer makes the lambda given to the
    // worker copyable.
    const auto task = std::make_shared<std::packaged_task<Picture()>>([file = std::move(file)] {
        try {
            return Picture::Decode(file);
        } catch (const Error&) {
            // A picture without pixels stands for failure, and the sequence tests for it before it
            // calls `use`.
            return Picture();
        }
    });
    std::future<Picture> picture = task->get_future();
    Workers::Run([task] { (*task)(); });
    return picture;
}

}  // namespace

Sequence DecodePicture(Bytes file, std::function<void(const Ref<Texture2D>&)> use) {
    const InFlight inFlight;
    std::future<Picture> decoding = DecodeOnWorker(std::move(file));
    while (decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame();
    Picture picture = decoding.get();
    if (!picture.pixels.empty()) use(New<Texture2D>(std::move(picture), /*mipmaps=*/true));
}

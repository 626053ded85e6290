/*
 * Fetches a sound over HTTP, has a worker decode it, and makes the clip back in the sequence. The
 * sequence polls the future once a frame instead of blocking on it, and a failure at either step
 * ends it early with `error` set.
 */
#include "engine/audio/AudioDownload.h"

#include <future>

#include "engine/assets/AssetFile.h"
#include "engine/base/MainThread.h"
#include "engine/base/Workers.h"
#include "engine/net/HttpRequest.h"

namespace Vessa {
namespace {

constexpr float kStallSeconds = 30;

struct Decoded {
    Waveform sound;
    std::string error;
};

std::future<Decoded> DecodeInBackground(Bytes file) {
    // The task shares the promise, so it can still deliver its result after a stopped sequence has
    // dropped the future.
    const auto result = std::make_shared<std::promise<Decoded>>();
    std::future<Decoded> future = result->get_future();
    Workers::Run([result, file = std::move(file)] {
        try {
            result->set_value({Waveform::Decode(file)});
        } catch (const std::exception& error) {
            // The exception travels as text, so the waiting side gets a `Decoded` either way.
            result->set_value({{}, error.what()});
        }
    });
    return future;
}

Ref<HttpRequest> Request(const std::string& url) {
    return HttpRequest::Get(url, {.stallTimeout = kStallSeconds});
}

}  // namespace

Sequence AudioDownload::Fetch(std::string url) {
    const InFlight inFlight;
    const Ref<HttpRequest> request = Request(url);
    co_await request;
    error = request->ErrorText();
    if (!request->Succeeded()) co_return;

    std::future<Decoded> decoding = DecodeInBackground(request->TakeBody());
    while (decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame();
    Decoded decoded = decoding.get();
    error = std::move(decoded.error);
    if (!error.empty()) co_return;
    clip = New<AudioClip>(std::move(decoded.sound));
    clip->SetName(std::string(AssetNameOf(url)));
}

}  // namespace Vessa

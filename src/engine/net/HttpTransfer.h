#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "engine/base/Bytes.h"
#include "engine/net/HttpOptions.h"

namespace Vessa {

/// What an `HttpRequest` shares with the thread that carries it out.
struct HttpTransfer {
    // Fixed before it is started.
    std::string url;
    std::optional<std::string> postBody;
    HttpOptions options;

    std::atomic<bool> cancelled = false;
    std::atomic<bool> done = false;
    std::atomic<std::uint64_t> received = 0;
    std::atomic<std::uint64_t> expected = 0;

    // The thread's until `done` is set.
    int status = 0;
    std::string networkError;
    Bytes body;
};

/// The one thread that runs every transfer. It starts with the first and ends with the frame loop. Main thread only.
namespace HttpWorker {

void Start(std::shared_ptr<HttpTransfer> transfer);
void Cancel(HttpTransfer& transfer);
bool IsWebAddress(const std::string& url);

}  // namespace HttpWorker

}  // namespace Vessa

/*
 * Gives the main thread its view of a transfer that a worker thread carries out. Get and Post fill
 * an HttpTransfer, start it and wrap it in a request, so that both sides share one object. The
 * outcome is read through HasOutcome, which holds back the worker's plain fields until done is
 * set. Actions given to WhenDone wait in one list that is polled in the Events stage.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/frame/FrameLoop.h"
#include "engine/frame/Time.h"
#include "engine/net/HttpTransfer.h"

namespace Vessa {
namespace {

constexpr int kFirstErrorStatus = 400;

/// The requests that were given a `WhenDone` action.
struct Watched {
    struct Entry {
        Ref<HttpRequest> request;
        std::function<void(HttpRequest&)> action;
    };

    Watched() {
        FrameLoop::AddSystem(Stage::Events, [this] { RunDue(); });
        // Requests that still wait are dropped here without their actions being run.
        FrameLoop::AtShutdown([this] { entries.clear(); });
    }

    void RunDue() {
        // The list is taken out whole first, so an action may call WhenDone itself: the new entry
        // joins the fresh list and waits for the next run.
        for (Entry& entry : std::exchange(entries, {})) {
            if (entry.request->IsDone()) {
                Guarded([&] { entry.action(*entry.request); });
            } else {
                entries.push_back(std::move(entry));
            }
        }
    }

    std::vector<Entry> entries;
};

Ref<HttpRequest> Send(std::string url, std::optional<std::string> postBody, HttpOptions options) {
    const auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = std::move(url);
    transfer->postBody = std::move(postBody);
    transfer->options = std::move(options);
    HttpWorker::Start(transfer);
    return New<HttpRequest>(transfer);
}

}  // namespace

Ref<HttpRequest> HttpRequest::Get(std::string url, HttpOptions options) {
    return Send(std::move(url), std::nullopt, std::move(options));
}

Ref<HttpRequest> HttpRequest::Post(std::string url, std::string body, std::string contentType, HttpOptions options) {
    options.headers.emplace_back("Content-Type", std::move(contentType));
    return Send(std::move(url), std::move(body), std::move(options));
}

bool HttpRequest::IsWebAddress(const std::string& url) {
    return HttpWorker::IsWebAddress(url);
}

HttpRequest::HttpRequest(std::shared_ptr<HttpTransfer> transfer)
    : transfer_(std::move(transfer)), firstFrame_(Time::FrameCount()) {}

HttpRequest::~HttpRequest() {
    Abort();
}

bool HttpRequest::IsDone() const {
    return aborted_ || HasOutcome();
}

bool HttpRequest::HasOutcome() const {
    // The frame check comes first, so a transfer that finished at once still reads as pending in
    // its first frame. Reading the atomic done makes the worker's earlier writes visible.
    return !aborted_ && Time::FrameCount() != firstFrame_ && transfer_->done;
}

float HttpRequest::Progress() const {
    if (HasOutcome() && transfer_->networkError.empty()) return 1;
    const std::uint64_t expected = transfer_->expected;
    // 50 of 200 expected bytes give 0.25; the cap holds if more arrives than was announced.
    return expected == 0 ? 0 : std::min(1.0f, static_cast<float>(ReceivedBytes()) / static_cast<float>(expected));
}

std::uint64_t HttpRequest::ReceivedBytes() const {
    return transfer_->received;
}

const std::string& HttpRequest::Url() const {
    return transfer_->url;
}

void HttpRequest::Abort() {
    // In its first frame even a finished transfer can still be aborted; the flag then hides its
    // outcome for good.
    if (IsDone()) return;
    aborted_ = true;
    HttpWorker::Cancel(*transfer_);
}

void HttpRequest::WhenDone(std::function<void(HttpRequest&)> action) {
    Immortal<Watched>().entries.push_back({this, std::move(action)});
}

bool HttpRequest::IsNetworkError() const {
    return aborted_ || (HasOutcome() && !transfer_->networkError.empty());
}

bool HttpRequest::IsHttpError() const {
    return Status() >= kFirstErrorStatus;
}

int HttpRequest::Status() const {
    return HasOutcome() ? transfer_->status : 0;
}

std::string HttpRequest::ErrorText() const {
    if (aborted_) return "request aborted";
    if (IsNetworkError()) return transfer_->networkError;
    return IsHttpError() ? Format("HTTP status {0}", Status()) : std::string();
}

const Bytes& HttpRequest::Body() const {
    static const Bytes none;
    return HasOutcome() ? transfer_->body : none;
}

Bytes HttpRequest::TakeBody() {
    // Moves the bytes out, so Body and Text read as empty afterwards.
    return HasOutcome() ? std::exchange(transfer_->body, {}) : Bytes();
}

std::string_view HttpRequest::Text() const {
    return WithoutByteOrderMark(AsText(Body()));
}

}  // namespace Vessa

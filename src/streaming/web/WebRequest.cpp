/*
 * Carries a request from its queueing to its reuse. The pump calls Start and SendWebRequest once,
 * then Update until the transfer ends or its deadline passes; at that moment body, error and cause
 * are copied out, so that they outlast the transfer. The caller's Dispose and the pump's Retire
 * may come in either order, and the later one recycles the request.
 */
#include "streaming/web/WebRequest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/base/Text.h"
#include "engine/net/HttpRequest.h"
#include "streaming/web/WebComponent.h"

namespace Tessel {
namespace {

constexpr int kStatusOk = 200;

}  // namespace

IWeb::IWeb() : timeOut(WebComponent::timeOut), progressTimeOut(WebComponent::progressTimeOut) {}

IWeb::~IWeb() = default;

void IWeb::Enqueue(std::string address, int index) {
    url = std::move(address);
    idIndex = index;
    // The pump's list now holds a reference, so the request runs on even if the caller drops its
    // own.
    WebComponent::AddRequest(this);
}

std::string_view IWeb::text() const {
    return WithoutByteOrderMark(AsText(bytes));
}

float IWeb::downloadProgress() const {
    return request ? request->Progress() : 0;
}

std::string IWeb::Failure() const {
    return cause_.empty() ? error : error + ": " + cause_;
}

void IWeb::Dispose() {
    request = nullptr;
    // The exchange lets only the first call through; a second one would put the request into the
    // pool twice. If the pump has not retired it yet, Retire does the recycling.
    if (!std::exchange(disposed_, true) && retired_ && WebComponent::recycle) Recycle();
}

// The body goes too, unlike the rest of a request's outcome: a reused request must not show another's download.
void IWeb::Reset() {
    request = nullptr;
    reqDone = isStart = sendable_ = retired_ = disposed_ = false;
    url.clear();
    saveFileName.clear();
    timeOut = WebComponent::timeOut;
    progressTimeOut = WebComponent::progressTimeOut;
    uploadProgress = -1;
    idIndex = -1;
    breakTimeOut = 0;
    lastProgress = progressTimeOutStep = progress = 0;
    error.clear();
    cause_.clear();
    bytes.clear();
}

void IWeb::Retire() {
    reqDone = retired_ = true;
    if (disposed_ && WebComponent::recycle) Recycle();
}

void IWeb::Start() {
    breakTimeOut = Time::PreciseNow() + timeOut;
    sendable_ = allowLocalFiles || HttpRequest::IsWebAddress(url);
    if (sendable_) return;
    const Error fault(Format("It is no http or https address: \"{0}\"", url));
    WebDebug::LogError(Format("url:{0}, msg:{1}, {2}", url, fault.what(), fault.Stack()));
}

void IWeb::SendWebRequest() {
    if (!sendable_) return;
    request = HttpRequest::Get(url, {.timeout = static_cast<float>(timeOut), .allowLocalFiles = allowLocalFiles});
}

void IWeb::Update() {
    if (reqDone) return;
    const double now = Time::PreciseNow();
    if (request) {
        reqDone = request->IsDone();
        progress = request->Progress();
        if (progressTimeOut > 0 && progress > lastProgress + progressTimeOutStep) {
            lastProgress = progress;
            // Progress can extend the deadline but never shorten it. With 30 and 10 seconds and a
            // start at 100, the deadline is 130: progress at 105 leaves it there, progress at 125
            // moves it to 135.
            breakTimeOut = std::max(breakTimeOut, now + progressTimeOut);
        }
    }
    if (now > breakTimeOut) reqDone = true;
    if (!reqDone) return;
    // The body has to be taken before GetError runs, which treats empty `bytes` as a failure.
    if (request) bytes = request->TakeBody();
    error = GetError();
    if (!error.empty()) cause_ = GetCause();
}

// The first matching test names the error, so the order matters: a passed deadline wins over
// whatever the transfer reports, and `request` is tested for null before it is used.
std::string IWeb::GetError() const {
    if (Time::PreciseNow() > breakTimeOut) return "time out!!";
    if (!request) return "www is null!";
    if (request->IsHttpError()) return "isHttpError";
    if (request->IsNetworkError()) return "isNetworkError";
    if (progress < 1) return Format("download Failed{0}", progress);
    if (bytes.empty()) return "bytes len is zero";
    if (request->ReceivedBytes() == 0) return "dataLength Zero!";
    // Only 200 counts as success, and then the transfer's own error text, if it has one, still
    // makes it a failure. Another status becomes the error itself, as in "206".
    return request->Status() == kStatusOk ? request->ErrorText() : ToText(request->Status());
}

// Read when `error` is, since the transfer is dropped with the request.
std::string IWeb::GetCause() const {
    if (!request) return {};
    if (Time::PreciseNow() > breakTimeOut) {
        return Format("{0} bytes had come when its time ran out", request->ReceivedBytes());
    }
    return request->ErrorText();
}

const Ref<AssetBundle>& WebBundle::assetbundle() {
    // A load that gives no bundle is not remembered, so the next call tries again.
    if (!bundle_ && reqDone && error.empty()) bundle_ = AssetBundle::LoadFromBytes(bytes);
    return bundle_;
}

void WebBundle::Dispose() {
    IWeb::Dispose();
    // The base call may already have pooled this request, but pooling does not reset it, so
    // `bundle_` is still there to unload.
    if (bundle_) bundle_->Unload(false);
}

void WebBundle::Reset() {
    IWeb::Reset();
    bundle_ = nullptr;
}

}  // namespace Tessel

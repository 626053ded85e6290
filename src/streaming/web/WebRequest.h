#pragma once

#include <deque>

#include "engine/Vocabulary.h"

namespace Vessa {
class AssetBundle;
class HttpRequest;
}  // namespace Vessa

namespace Tessel {

/// The web layer's log.
struct WebDebug {
    static void Log(std::string_view text) { Vessa::Log::Info(text); }
    static void LogError(std::string_view text) { Vessa::Log::Error(text); }
    /// Checks nothing.
    static void Assert(bool, std::string_view) {}
};

/// A GET over http or https that the `WebComponent` starts and polls. `co_await` its handle, read `error` and `bytes`,
/// then `Dispose` it. Nothing is thrown: an empty `error` means success.
class IWeb : public AsyncOperation {
public:
    ~IWeb() override;

    bool IsDone() const final { return reqDone; }
    /// The body without a byte-order mark.
    std::string_view text() const;
    float downloadProgress() const;
    /// `error`, followed by the transfer's own words on what went wrong when it has some. Empty on success.
    std::string Failure() const;
    /// Ends the transfer, if it is still running. While `WebComponent::recycle` is on, the request then goes back to
    /// its class's pool, once the pump is done with it.
    virtual void Dispose();
    /// Makes it as new, but for its place in the pump's list.
    virtual void Reset();
    virtual void OnDestroy() {}

    // The pump's side.
    virtual void Start();
    /// Does nothing for an address that did not parse; the request then ends by its time-out.
    void SendWebRequest();
    void Update();

    std::string url;
    /// For callers that save the download.
    std::string saveFileName;
    /// Seconds, of game time for the layer and of real time for the transfer. It counts from the start.
    int timeOut;
    /// Progress moves the layer's time-out to at least this many seconds ahead.
    int progressTimeOut;
    /// Progress smaller than this does not count for the time-out.
    float progressTimeOutStep = 0;
    /// The layer does not drive it.
    float uploadProgress = -1;
    /// Also takes a local file. Never set it for an address that comes from outside.
    bool allowLocalFiles = false;

    int idIndex = -1;
    bool isStart = false;
    bool reqDone = false;
    float progress = 0;
    Bytes bytes;
    std::string error;

protected:
    IWeb();
    void Enqueue(std::string address, int index);
    /// Into the pool of its class.
    virtual void Recycle() = 0;

private:
    friend class WebComponent;

    std::string GetError() const;
    std::string GetCause() const;
    /// The pump has taken it out of its list.
    void Retire();

    Ref<HttpRequest> request;
    bool sendable_ = false;
    double breakTimeOut = 0;
    std::string cause_;
    float lastProgress = 0;
    // A request that the pump still holds must not be handed out again.
    bool retired_ = false;
    bool disposed_ = false;
};

/// `T` is the class of request itself.
template <class T>
class WebRequest : public IWeb {
public:
    /// Disposed requests kept for reuse.
    static inline std::deque<Ref<T>> pool;

    /// It is queued, and starts in a later frame at the earliest, so its settings can still be changed. The flag has
    /// no effect.
    static Ref<T> Create(std::string url, bool = false) {
        Ref<T> request;
        if (pool.empty()) {
            request = New<T>();
        } else {
            request = std::move(pool.front());
            pool.pop_front();
        }
        request->Reset();
        request->Enqueue(std::move(url), uid++);
        return request;
    }

protected:
    void Recycle() override { pool.emplace_back(static_cast<T*>(this)); }

private:
    static inline int uid = 0;
};

class WebHttp final : public WebRequest<WebHttp> {};

class WebBundle final : public WebRequest<WebBundle> {
public:
    /// Loaded on first use. Empty until the download has succeeded.
    const Ref<AssetBundle>& assetbundle();
    /// Also unloads the bundle, without its objects.
    void Dispose() override;
    void Reset() override;

private:
    Ref<AssetBundle> bundle_;
};

}  // namespace Tessel

#pragma once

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
    /// Ends the transfer, if it is still running.
    virtual void Dispose();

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

private:
    std::string GetError() const;

    Ref<HttpRequest> request;
    bool sendable_ = false;
    double breakTimeOut = 0;
    float lastProgress = 0;
};

/// `T` is the class of request itself.
template <class T>
class WebRequest : public IWeb {
public:
    /// It is queued, and starts in a later frame at the earliest, so its settings can still be changed.
    static Ref<T> Create(std::string url) {
        const Ref<T> request = New<T>();
        request->Enqueue(std::move(url), uid++);
        return request;
    }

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

private:
    Ref<AssetBundle> bundle_;
};

}  // namespace Tessel

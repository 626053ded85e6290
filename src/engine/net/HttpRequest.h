#pragma once

#include <memory>

#include "engine/frame/Sequence.h"
#include "engine/net/HttpOptions.h"

namespace Vessa {

struct HttpTransfer;

/// One request, carried out in the background and polled, or awaited, on the main thread. Nothing is thrown: a failure
/// is read from the finished request. Dropping the last handle aborts it. Certificates are verified
/// against the system's store, or the file that `SSL_CERT_FILE` names.
///
///     const auto request = HttpRequest::Get(url);
///     co_await request;
///     if (request->Succeeded()) Use(request->Body());
class HttpRequest final : public AsyncOperation {
public:
    static Ref<HttpRequest> Get(std::string url, HttpOptions options = {});
    static Ref<HttpRequest> Post(std::string url, std::string body, std::string contentType, HttpOptions options = {});
    /// Whether `url` is a well-formed http or https address.
    static bool IsWebAddress(const std::string& url);

    /// Use `Get` or `Post`.
    explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer);
    ~HttpRequest() override;

    /// Never in the frame that made it, unless it is aborted: who awaits it always returns to their caller first.
    bool IsDone() const override;
    /// From 0 to 1, and 1 once the whole reply is there. It stays 0 until then if the server names no length.
    float Progress() const;
    std::uint64_t ReceivedBytes() const;
    const std::string& Url() const;

    /// Ends a running request at once, as a network error.
    void Abort();
    /// Runs `action` in the first frame that finds the request done, and keeps the request alive until then.
    void WhenDone(std::function<void(HttpRequest&)> action);

    // These read as false, 0 or empty until the request is done.
    /// No whole reply came: a bad or forbidden address, a broken connection, a time-out, a file that cannot be written.
    bool IsNetworkError() const;
    /// The reply has a status of 400 or more.
    bool IsHttpError() const;
    bool Succeeded() const { return IsDone() && !IsNetworkError() && !IsHttpError(); }
    /// Of the last reply, after redirects; 200 for a local file that was read.
    int Status() const;
    /// Empty on success.
    std::string ErrorText() const;
    /// Empty after a network error, and when the reply went to a file.
    const Bytes& Body() const;
    Bytes TakeBody();
    /// The body without a byte-order mark.
    std::string_view Text() const;

private:
    bool HasOutcome() const;

    std::shared_ptr<HttpTransfer> transfer_;
    int firstFrame_;
    bool aborted_ = false;
};

}  // namespace Vessa

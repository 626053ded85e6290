/*
 * Carries one WebSocket connection with libwebsockets on a thread of its own. The main thread
 * leaves messages and requests in the Session under a mutex and wakes the service loop; that loop
 * acts on them between calls of lws_service, and the library answers through Dispatch. Messages go
 * into a news list that the main thread empties. The first Closed or Failed is kept as the outcome
 * and joins the list last, when the library's context is already gone. Library calls stay on the
 * connection's thread, apart from the wake-up.
 */
#include "engine/net/WebSocketLink.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include <libwebsockets.h>

#include "engine/base/MainThread.h"
#include "engine/net/WebSocket.h"

namespace Vessa {
namespace {

using Kind = WebSocketNews::Kind;

constexpr std::chrono::milliseconds kFinishGrace{500};
constexpr unsigned kHandshakeSeconds = 20;
constexpr std::size_t kBufferSize = 64 << 10;
// A control frame carries at most 125 bytes, and the close code takes 2 of them.
constexpr std::size_t kMaxReasonSize = 123;
constexpr std::uint64_t kUseTls = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
constexpr char kHandlerName[] = "vessa";

/// The library sets up and takes down state of the whole process with every context.
std::mutex contextLifetimes;

struct Outgoing {
    /// The payload, after the room that the library needs for the frame's header.
    Bytes buffer;
    bool isText;
};

// Serves both ways: what the main thread asks for and what the peer sent.
struct Closure {
    std::uint16_t code;
    std::string reason;
};

}  // namespace

class WebSocketLink::Session {
public:
    Session(Uri address, std::map<std::string, std::string> headers)
        : address_(std::move(address)), headers_(std::move(headers)) {}

    // The thread's whole life. Both branches leave outcome_ set, Serve through its call of End, so
    // it can be dereferenced below.
    void Run() {
        if (address_.Scheme() == "ws" || address_.Scheme() == "wss") {
            Serve();
        } else {
            Fail("A WebSocket address starts with ws:// or wss://");
        }
        const std::lock_guard lock(mutex_);
        news_.push_back(std::move(*outcome_));
        // Set under the same lock as the last news: whoever has taken that news can call Finish
        // without waiting out the grace.
        ended_ = true;
        endedSignal_.notify_all();
    }

    void Send(ByteSpan payload, bool isText) {
        // Copied before the lock is taken, so the caller's bytes need to live just for this call.
        // Five bytes of payload make a buffer of LWS_PRE + 5.
        Outgoing message{Bytes(LWS_PRE), isText};
        message.buffer.insert(message.buffer.end(), payload.begin(), payload.end());
        const std::lock_guard lock(mutex_);
        outgoing_.push_back(std::move(message));
        Wake();
    }

    void Close(Closure closure) {
        const std::lock_guard lock(mutex_);
        closeRequest_ = std::move(closure);
        Wake();
    }

    void AbortAfterGrace() {
        std::unique_lock lock(mutex_);
        // The wait gives up the mutex meanwhile, which the thread needs to finish. It ends at once
        // if the thread is already done, else after 500 ms at the latest.
        endedSignal_.wait_for(lock, kFinishGrace, [&] { return ended_; });
        aborted_ = true;
        Wake();
    }

    std::vector<WebSocketNews> TakeNews() {
        const std::lock_guard lock(mutex_);
        return std::exchange(news_, {});
    }

private:
    // The caller must hold mutex_. Before the context exists there is nothing to wake, and a
    // request made then is found by the first FollowRequests.
    void Wake() {
        if (context_) lws_cancel_service(context_);
    }

    void SetContext(lws_context* context) {
        const std::lock_guard lock(mutex_);
        context_ = context;
    }

    void Serve() {
        lws_context* context = CreateContext();
        if (!context) return Fail("The WebSocket client did not start");
        SetContext(context);
        // If a callback has already recorded a more exact error during the attempt, that one
        // stands.
        if (!Connect(context)) FailToConnect("it cannot be reached");
        // outcome_ is tested first, because open_ may point to a connection that is gone once
        // there is an outcome, and FollowRequests would use it.
        while (!outcome_ && FollowRequests()) {
            if (lws_service(context, 0) < 0) Fail("The connection failed");
        }
        // Counts when FollowRequests broke the loop off. It must precede the destruction of the
        // context, whose callbacks could otherwise record an outcome of their own.
        End({WebSocket::kAbnormalClosure, "Closed before the handshake ended"});
        // From here on Wake does nothing, so the main thread cannot reach a context that is being
        // destroyed.
        SetContext(nullptr);
        const std::lock_guard lock(contextLifetimes);
        lws_context_destroy(context);
    }

    lws_context* CreateContext() {
        // The table is shared by all sessions and ends with an empty entry. Dispatch finds its
        // session through info.user instead.
        static const lws_protocols kHandlers[] = {{kHandlerName, &Dispatch, 0, kBufferSize}, {}};
        lws_context_creation_info info{};
        info.port = CONTEXT_PORT_NO_LISTEN;
        info.protocols = kHandlers;
        info.user = this;
        info.gid = info.uid = -1;
        info.fd_limit_per_thread = 8;
        info.timeout_secs = kHandshakeSeconds;
        info.pt_serv_buf_size = kBufferSize;
        info.http_proxy_address = "";  // Else it takes one from the environment, even for this machine's own addresses.

        const std::lock_guard lock(contextLifetimes);
        // Only the first context sets TLS up: doing so again renumbers slots that running connections keep data in.
        static bool isFirst = true;
        if (isFirst) lws_set_log_level(0, nullptr);
        // With explicit vhosts the context comes without one, so the vhost below can have options
        // of its own, with TLS just for a secure address.
        info.options = LWS_SERVER_OPTION_EXPLICIT_VHOSTS | (std::exchange(isFirst, false) ? kUseTls : 0);
        lws_context* context = lws_create_context(&info);
        info.options = address_.IsSecure() ? kUseTls : 0;
        // Destroyed here directly, as contextLifetimes is already held. The caller then sees null,
        // as for a failed context.
        if (context && !lws_create_vhost(context, &info)) lws_context_destroy(std::exchange(context, nullptr));
        return context;
    }

    // The pointers lead into address_ and headers_, which are const and live as long as the
    // session, so they stay valid during the handshake.
    bool Connect(lws_context* context) {
        const auto protocol = headers_.find(kProtocolHeader);
        lws_client_connect_info info{};
        info.context = context;
        info.address = address_.Host().c_str();
        info.port = address_.Port();
        info.host = address_.Authority().c_str();
        info.path = address_.PathAndQuery().c_str();
        info.protocol = protocol == headers_.end() ? nullptr : protocol->second.c_str();
        // Names the entry of kHandlers to use, whatever subprotocol is asked of the server.
        info.local_protocol_name = kHandlerName;
        // The upgrade handshake used here is one of HTTP/1.1, so TLS must not settle on HTTP/2.
        info.alpn = "http/1.1";
        info.ssl_connection = LCCSCF_HTTP_NO_FOLLOW_REDIRECT | (address_.IsSecure() ? LCCSCF_USE_SSL : 0);
        return lws_client_connect_via_info(&info) != nullptr;
    }

    /// Acts on what the main thread asked for. False when the connection is to be dropped as it is.
    bool FollowRequests() {
        const std::lock_guard lock(mutex_);
        // The library wants writes to happen in its writeable callback. Each callback sends one
        // message, and this line asks for the next as long as something is left.
        if (open_ && !closure_ && (closeRequest_ || !outgoing_.empty())) lws_callback_on_writable(open_);
        // A close request before the handshake is done drops the attempt; on an open connection
        // the loop goes on so that the closing handshake can run.
        return !aborted_ && (open_ || !closeRequest_);
    }

    /// Anything but 0 makes the library close the connection.
    static int Dispatch(lws* connection, lws_callback_reasons reason, void*, void* data, std::size_t size) {
        Session& session = *static_cast<Session*>(lws_context_user(lws_get_context(connection)));
        // Some callbacks come without data; they get an empty span whatever size says.
        const auto bytes = [&] { return ByteSpan(static_cast<const std::uint8_t*>(data), data ? size : 0); };
        switch (reason) {
            case LWS_CALLBACK_CLIENT_APPEND_HANDSHAKE_HEADER:
                return session.AddHeaders(connection, static_cast<unsigned char**>(data), size);
            case LWS_CALLBACK_CLIENT_RECEIVE: return session.Receive(bytes());
            case LWS_CALLBACK_CLIENT_WRITEABLE: return session.WriteNext();
            case LWS_CALLBACK_CLIENT_ESTABLISHED: session.Establish(connection); break;
            case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE: session.NotePeerClosure(bytes()); break;
            case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
                session.FailToConnect(data ? static_cast<const char*>(data) : "the connection failed");
                break;
            case LWS_CALLBACK_CLIENT_CLOSED:
                // closure_ is set if either side began a closing handshake. Without one the
                // connection just broke, which is reported as 1006.
                session.End(session.closure_.value_or(Closure{WebSocket::kAbnormalClosure, "The connection was lost"}));
                break;
            case LWS_CALLBACK_WSI_DESTROY:
                // Catches an attempt that ends without a connection error. After such an error
                // this changes nothing, since an outcome exists.
                if (!session.open_) session.FailToConnect("the handshake failed");
                break;
            default: break;
        }
        return 0;
    }

    int AddHeaders(lws* connection, unsigned char** cursor, std::size_t room) {
        unsigned char* const end = *cursor + room;
        for (const auto& [name, value] : headers_) {
            // Connect hands this one over in info.protocol; adding it here would send it twice.
            if (name == kProtocolHeader) continue;
            // The library expects the name with its colon, and moves cursor on behind what it
            // wrote. Lack of room up to end makes it fail, which gives up the handshake.
            if (lws_add_http_header_by_name(connection, AsBytes(name + ":").data(), AsBytes(value).data(),
                                            static_cast<int>(value.size()), cursor, end) != 0) {
                return -1;
            }
        }
        return 0;
    }

    void Establish(lws* connection) {
        open_ = connection;
        Report({Kind::Opened});
        // Released after Opened is in the news list. If the handshake fails, it is held until the
        // session is destroyed.
        opening_.reset();
    }

    /// The library hands over a frame in pieces of at most its buffer's size.
    int Receive(ByteSpan piece) {
        // message_ holds all frames of the message so far, so the limit of 67,108,864 bytes is for
        // the whole message, not for one frame. Exactly that size still passes.
        if (message_.size() + piece.size() > WebSocket::kMaxMessageSize) {
            return StartClosing({WebSocket::kMessageTooBig, "The message is too big"});
        }
        message_.insert(message_.end(), piece.begin(), piece.end());
        // More of this frame is to come. A frame of 150,000 bytes may arrive as 65,536, 65,536 and
        // 18,928, and is reported with the third piece.
        if (lws_remaining_packet_payload(open_) > 0) return 0;

        const bool isText = !lws_frame_is_binary(open_);
        if (lws_is_final_fragment(open_)) {
            Report({Kind::Message, std::exchange(message_, {}), isText});
        } else {
            // Frames of 10, 4 and 6 bytes give fragments of bytes 0 to 9 and 10 to 13, then one
            // message of all 20. The fragment is a copy because message_ keeps collecting.
            Report({Kind::Fragment, Bytes(message_.begin() + frameStart_, message_.end()), isText});
        }
        // The next frame begins here; after a whole message this is 0, as the exchange emptied
        // message_.
        frameStart_ = std::ssize(message_);
        return 0;
    }

    int WriteNext() {
        if (closure_) return 0;
        std::unique_lock lock(mutex_);
        // The close request is looked at when the queue is empty, so messages queued earlier go
        // first. StartClosing runs under the lock and must not take it.
        if (outgoing_.empty()) return closeRequest_ ? StartClosing(*closeRequest_) : 0;
        Outgoing message = std::move(outgoing_.front());
        outgoing_.pop_front();
        // The main thread can queue more during the write, and a callback that needs the mutex
        // would not block on its own thread.
        lock.unlock();
        // The library writes the frame's header into the LWS_PRE bytes before this pointer.
        const int written = lws_write(open_, message.buffer.data() + LWS_PRE, message.buffer.size() - LWS_PRE,
                                      message.isText ? LWS_WRITE_TEXT : LWS_WRITE_BINARY);
        return written < 0 ? -1 : 0;
    }

    int StartClosing(Closure closure) {
        // Only the reason that is sent gets cut; closure_ keeps it in full for OnClosed.
        Bytes reason = ToBytes(std::string_view(closure.reason).substr(0, kMaxReasonSize));
        lws_close_reason(open_, static_cast<lws_close_status>(closure.code), reason.data(), reason.size());
        closure_ = std::move(closure);
        // Dispatch passes this on, and the library closes with the code and reason set above.
        return -1;
    }

    void NotePeerClosure(ByteSpan payload) {
        if (payload.size() < 2) {
            closure_ = {WebSocket::kNoCode};
        } else {
            // The code comes with its high byte first: 0x03 0xE8 is 3 * 256 + 232 = 1000.
            closure_ = {static_cast<std::uint16_t>(payload[0] << 8 | payload[1]),
                        std::string(AsText(payload.subspan(2)))};
        }
    }

    // Takes mutex_, so the caller must not hold it.
    void Report(WebSocketNews news) {
        const std::lock_guard lock(mutex_);
        news_.push_back(std::move(news));
    }

    // The first outcome stands.
    void End(const Closure& closure) { Conclude({Kind::Closed, ToBytes(closure.reason), false, closure.code}); }
    void Fail(std::string_view error) { Conclude({Kind::Failed, ToBytes(error)}); }
    void FailToConnect(std::string_view reason) {
        Fail(Format("Could not connect to {0}: {1}", address_.Authority(), reason));
    }
    // The outcome is held back here, not put into the news; Run does that after the teardown. It
    // takes mutex_ as well.
    void Conclude(WebSocketNews outcome) {
        if (outcome_) return;
        outcome_ = std::move(outcome);
        const std::lock_guard lock(mutex_);
        Wake();  // The library may have come here on its way to sleep.
    }

    // The connection's thread alone uses these.
    const Uri address_;
    const std::map<std::string, std::string> headers_;
    std::optional<InFlight> opening_{std::in_place};
    // Null until Establish, which is how the code tells connecting from open.
    lws* open_ = nullptr;
    Bytes message_;
    std::ptrdiff_t frameStart_ = 0;
    std::optional<Closure> closure_;
    std::optional<WebSocketNews> outcome_;

    // Guards the fields below it, which both threads use.
    std::mutex mutex_;
    std::condition_variable endedSignal_;
    lws_context* context_ = nullptr;
    std::deque<Outgoing> outgoing_;
    std::optional<Closure> closeRequest_;
    std::vector<WebSocketNews> news_;
    bool aborted_ = false;
    bool ended_ = false;
};

// The thread uses the session at once, so session_ must be declared, and thus built, before
// thread_.
WebSocketLink::WebSocketLink(Uri address, std::map<std::string, std::string> headers)
    : session_(std::make_unique<Session>(std::move(address), std::move(headers))),
      thread_(&Session::Run, session_.get()) {}

WebSocketLink::~WebSocketLink() {
    // The thread must be joined before session_ goes, as Run still works on it.
    Finish();
}

void WebSocketLink::Send(ByteSpan payload, bool isText) {
    session_->Send(payload, isText);
}

void WebSocketLink::Close(std::uint16_t code, std::string reason) {
    session_->Close({code, std::move(reason)});
}

std::vector<WebSocketNews> WebSocketLink::TakeNews() {
    return session_->TakeNews();
}

void WebSocketLink::Finish() {
    // A second call, such as the destructor's after CloseAll, finds the thread joined and returns.
    if (!thread_.joinable()) return;
    session_->AbortAfterGrace();
    thread_.join();
}

}  // namespace Vessa

/*
 * Runs a connection's life across threads. `Connect` resolves the address and starts a thread that
 * connects and then starts the receiving and sending ones. The receive thread gathers bytes in
 * `buffer_` and lets the derived class queue whole frames in `received_`; results go to `reports_`
 * under a lock. `UpdateNetwork` turns reports into events and runs the callbacks on the caller's
 * thread. `Close` joins the threads before it gives up the socket and buffer they use.
 */
#include "bridge/sockets/KxNetworkBase.h"

#include <algorithm>
#include <cstring>

#include "core/buffers/StreamBufferPool.h"
#include "core/logging/Logger.h"
#include "engine/base/LittleEndian.h"
#include "engine/base/MainThread.h"
#include "engine/reflect/Type.h"

void IPv6SupportMidleware::getIPType(const std::string& serverIp, std::string_view, AddressFamily& family) {
    // Port 0 will do, since only the family is read from the result.
    family = SocketAddress::Resolve(serverIp, 0).front().Family();
}

void IPv6SupportMidleware::Describe(Type<IPv6SupportMidleware>& type) {
    type.Function("getIPType", &getIPType);
}

namespace Networks {
namespace {

using CustomDataStruct::ByteArray;
using CustomDataStruct::StreamBufferPool;

/// The pooled arrays that carry a batch of frames to their handler. A trip to the pool costs more than all the rest of
/// a delivery, so an array stays for the next frame of its size, until the batch ends.
class LentArrays {
public:
    LentArrays() = default;
    // A copy would give the same arrays back to the pool twice.
    LentArrays(const LentArrays&) = delete;
    LentArrays& operator=(const LentArrays&) = delete;
    ~LentArrays() { std::ranges::for_each(bySize_, &StreamBufferPool::RecycleScriptArray); }

    ByteArray& Holding(ByteSpan body) {
        // Sizes 5 and 133 share slot 5, so the exact size is compared before an array is used
        // again. The result is valid until another size takes the slot or the batch ends.
        Ref<ByteArray>& array = bySize_[body.size() % bySize_.size()];
        if (array && array->Data().size() == body.size()) {
            std::memcpy(array->Data().data(), body.data(), body.size());
        } else {
            // The new copy is made before the slot changes hands, so a failure there leaves the
            // old array in place to be recycled later.
            StreamBufferPool::RecycleScriptArray(std::exchange(array, StreamBufferPool::CopyForScript(body)));
        }
        return *array;
    }

private:
    std::array<Ref<ByteArray>, 128> bySize_;
};

/// An error ends the batch.
template <class Deliver>
void RunHandlers(Deliver deliver) {
    try {
        deliver();
    } catch (const std::exception& error) {
        Logger::LogError(Format("Got the fucking exception :{0}", error.what()));
    }
}

}  // namespace

void KxNetworkBase::SetHostPort(std::string ip, int port) {
    mIp = std::move(ip);
    mPort = port;
}

void KxNetworkBase::Connect() {
    // Joins the old threads, so that nothing still uses the socket and buffer replaced below.
    Close();
    try {
        const std::vector<SocketAddress> addresses = DoConnect();
        buffer_ = StreamBufferPool::GetStream(mMaxReceiveBuffer, true, true);
        filled_ = 0;
        socket_ = std::make_unique<TcpSocket>();
        // Set before the thread starts, or it could overwrite the CONNECTED that the thread sets.
        mStatus = SOCKSTAT::CONNECTING;
        connectThread_ = std::jthread(
            [this, addresses, inFlight = InFlight()](const std::stop_token& stop) { Establish(addresses, stop); });
    } catch (const std::exception& error) {
        FailConnect(error);
    }
}

// Runs on the connect thread, which no exception may leave without ending the program. When
// `Connect` returns false, nothing is reported.
void KxNetworkBase::Establish(const std::vector<SocketAddress>& addresses, const std::stop_token& stop) {
    try {
        if (socket_->Connect(addresses, stop)) OnConnected();
    } catch (const std::exception& error) {
        FailConnect(error);
    }
}

void KxNetworkBase::OnConnected() {
    // Said before the threads start, or a peer that hangs up at once would be reported first, and then forgotten.
    mStatus = SOCKSTAT::CONNECTED;
    Queue({&KxNetworkBase::onConnect_, kConnected, "Connect successfully"});
    // Does nothing while the status is CONNECTING, which is another reason to set the status
    // first.
    StartAllThread();
}

void KxNetworkBase::FailConnect(const std::exception& error) {
    // Failures go to the connect handler too, with a negative result.
    mStatus = SOCKSTAT::CLOSED;
    Queue({&KxNetworkBase::onConnect_, dynamic_cast<const SocketClosed*>(&error) ? kSocketClosed : kFailed,
           error.what()});
}

void KxNetworkBase::Close() {
    // Without a socket there is nothing to close, so a second call queues no second event.
    if (!socket_) return;
    // Assigning an empty thread asks the old one to stop and joins it. This comes first because
    // that thread uses the socket and may start the others, and it happens outside
    // `threadsMutex_`, which `StartAllThread` takes there.
    connectThread_ = {};
    mStatus = SOCKSTAT::CLOSED;
    DoClose();
    // Queued after the joins, so it follows whatever the workers reported.
    Queue({&KxNetworkBase::onClosed_, kDisconnected, "Disconnected!"});
    // Binds to the handlers set now, even if they are replaced before the next `UpdateNetwork`.
    BindReports();
}

void KxNetworkBase::DoClose() {
    socket_->Close();
    StopAllThread();
    socket_.reset();
    StreamBufferPool::RecycleStream(std::move(buffer_));
}

void KxNetworkBase::StartAllThread() {
    // The connect thread and the main thread can both get here.
    const std::lock_guard lock(threadsMutex_);
    // Refusing while CONNECTING keeps a script's call from starting the threads before the connect
    // event is queued.
    if (!socket_ || mStatus == SOCKSTAT::CONNECTING || !socket_->IsConnected()) return;
    // A thread that has ended by itself is still joinable, so it is not started anew until
    // `StopAllThread` has cleared it.
    if (!receiveThread_.joinable()) {
        mStatus = SOCKSTAT::CONNECTED;
        receiveThread_ = std::jthread(std::bind_front(&KxNetworkBase::ReceiveUntilStopped, this));
    }
    StartSending(*socket_);
}

void KxNetworkBase::StopAllThread() {
    const std::lock_guard lock(threadsMutex_);
    if (receiveThread_.joinable()) mStatus = SOCKSTAT::CLOSED;
    receiveThread_ = {};
    // After the join, so that the receive thread can add nothing more. An incomplete frame stays
    // in `buffer_`, with `filled_`.
    Discard(received_);
    StopSending();
}

void KxNetworkBase::ReceiveUntilStopped(const std::stop_token& stop) {
    const std::span<std::uint8_t> buffer = buffer_->Data();
    try {
        while (const std::optional<std::size_t> count = socket_->Receive(buffer.subspan(filled_), stop)) {
            if (*count == 0) throw SocketClosed("receive from server 0 bytes,closed it");
            filled_ += *count;
            const std::size_t queued = DoReceive(buffer.first(filled_));
            filled_ -= queued;
            // With 10 bytes read and a first frame of 7, the remaining 3 move to the start and the
            // next read goes in behind them. The ranges may overlap, hence `memmove`.
            std::memmove(buffer.data(), buffer.data() + queued, filled_);
            // A full buffer without a whole frame leaves no room to read into, so the frame could
            // never be completed.
            if (filled_ == buffer.size()) throw Error(Format("Receive from sever no enough buff size:{0}", filled_));
        }
    } catch (const SocketClosed& error) {
        ReportClosed(kSocketClosed, error.what());
    } catch (const std::exception& error) {
        socket_->Close();  // What follows in the stream can no longer be told apart.
        ReportClosed(kFailed, error.what());
    }
}

void KxNetworkBase::ReportClosed(Result result, std::string message) {
    mStatus = SOCKSTAT::CLOSED;
    Queue({&KxNetworkBase::onClosed_, result, std::move(message)});
}

void KxNetworkBase::Queue(Report report) {
    const std::lock_guard lock(reportsMutex_);
    reports_.push_back(std::move(report));
}

void KxNetworkBase::BindReports() {
    const std::lock_guard lock(reportsMutex_);
    for (Report& report : reports_) {
        // A report without a handler is dropped.
        if (this->*report.handler) events_.push_back({this->*report.handler, report.result, std::move(report.msg)});
    }
    reports_.clear();
}

void KxNetworkBase::SetOnConnect(EventHandler handler) {
    // What has already happened still belongs to the old handler.
    BindReports();
    onConnect_ = std::move(handler);
}

void KxNetworkBase::SetOnClosed(EventHandler handler) {
    BindReports();
    onClosed_ = std::move(handler);
}

void KxNetworkBase::UpdateNetwork() {
    const Ref<KxNetworkBase> running(this);  // A handler may drop the last handle.
    BindReports();                           // First, so that a close never overtakes the frames that came before it.
    DeliverFrames();
    DeliverEvents();
}

void KxNetworkBase::DeliverFrames() {
    if (received_.Empty()) return;
    std::vector<Bytes> batch = std::move(spareBatch_);  // A handler may pump again.
    // `MoveTo` appends, so the batch must start empty; `Recycle` sees to that before it is kept as
    // the spare.
    received_.MoveTo(batch);
    RunHandlers([&] {
        LentArrays arrays;
        for (const Bytes& frames : batch) {
            for (ByteSpan rest = frames; !rest.empty();) {
                // Needs no bounds check, because `DoReceive` queues only whole frames with lengths
                // of zero or more. From 02 00 00 00 AA BB the body is AA BB, and `rest` moves on
                // by 6.
                const ByteSpan body = rest.subspan(sizeof(FrameLength), ReadLittleEndian<FrameLength>(rest));
                rest = rest.subspan(sizeof(FrameLength) + body.size());
                // A frame of length zero is skipped without a call.
                if (!body.empty()) ReceivePkgHandle(arrays.Holding(body));
            }
        }
    });
    // Outside `RunHandlers`, so the frames return to the pool even after a handler's error.
    Recycle(batch);
    spareBatch_ = std::move(batch);
}

void KxNetworkBase::DeliverEvents() {
    // Handlers may add events by closing or connecting, so the list is taken out first and the new
    // ones wait for a later call.
    const std::vector<KxNetworkEvt> batch = std::exchange(events_, {});
    RunHandlers([&] {
        for (const KxNetworkEvt& event : batch) event.evtHandle(this, event.result, event.msg);
    });
}

void KxNetworkBase::Describe(Type<KxNetworkBase>& type) {
    using Self = KxNetworkBase;
    type.Method("SetHostPort", &Self::SetHostPort)
        .Method("Connect", &Self::Connect)
        .Method("Close", &Self::Close)
        .Method("Dispose", &Self::Dispose)
        .Method("IsConnect", &Self::IsConnect)
        .Method("SendMessage", [](Self& network, const Value& body) { network.SendMessage(ByteArray::BytesOf(body)); })
        .Method("UpdateNetwork", &Self::UpdateNetwork)
        .Method("StartAllThread", &Self::StartAllThread)
        .Method("StopAllThread", &Self::StopAllThread)
        .Property("ClientSocket", &Self::ClientSocket)
        .Property("OnConnect", &Self::OnConnect, &Self::SetOnConnect)
        .Property("OnClosed", &Self::OnClosed, &Self::SetOnClosed)
        .Field("ReceivePkgHandle", &Self::ReceivePkgHandle);
}

}  // namespace Networks

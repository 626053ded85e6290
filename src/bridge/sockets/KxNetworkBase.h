#pragma once

#include <thread>

#include "bridge/sockets/MessageQueue.h"
#include "core/buffers/StreamBuffer.h"
#include "engine/net/Socket.h"

struct IPv6SupportMidleware {
    /// The family of the first address that the name resolves to. Raises an `Error` when there is none.
    static void getIPType(const std::string& serverIp, std::string_view serverPorts, AddressFamily& family);

    static void Describe(Type<IPv6SupportMidleware>& type);
};

namespace Networks {

enum class SOCKSTAT { CLOSED, CONNECTING, CONNECTED };

/// A connection that carries frames: a little-endian 32-bit length, then that many bytes. Its threads only queue what
/// happens; the callbacks run inside `UpdateNetwork`, and may call anything here. It never reconnects by itself.
///
/// Call it on the main thread. A derived class closes the connection in its destructor.
class KxNetworkBase : public Shared {
public:
    using EventHandler = Callback<void(Ref<KxNetworkBase> sender, int result, const std::string& msg)>;

    /// What the event handlers are told.
    enum Result {
        kConnected = 0,
        kSendOnClosedSocket = -1,
        kSendFailed = -2,
        kSocketClosed = -3,
        kFailed = -4,
        kDisconnected = -5,
    };

    void SetHostPort(std::string ip, int port);
    /// Closes what was open and resolves the name; the connection is then made in the background.
    void Connect();
    /// Frames that are still queued, either way, are dropped.
    void Close();
    virtual void Dispose() { Close(); }
    bool IsConnect() const { return mStatus == SOCKSTAT::CONNECTED; }
    Ref<TcpSocket> ClientSocket() const { return socket_.get(); }

    virtual void SendMessage(ByteSpan body) = 0;
    /// Delivers the frames that have arrived, and then the events.
    void UpdateNetwork();

    /// Starts the threads that do not run, if the socket is connected.
    void StartAllThread();
    void StopAllThread();

    // An event goes to the handler that was set when it happened.
    const EventHandler& OnConnect() const { return onConnect_; }
    const EventHandler& OnClosed() const { return onClosed_; }
    void SetOnConnect(EventHandler handler);
    void SetOnClosed(EventHandler handler);

    static void Describe(Type<KxNetworkBase>& type);

    /// Gets each body in a pooled array of its exact size, which it must not keep.
    Callback<void(CustomDataStruct::ByteArray&)> ReceivePkgHandle;

protected:
    using FrameLength = std::int32_t;

    explicit KxNetworkBase(int maxReceiveBuffer) : mMaxReceiveBuffer(maxReceiveBuffer) {}

    /// Gives the addresses to try, in order.
    virtual std::vector<SocketAddress> DoConnect() = 0;
    /// Queues the whole frames at the start of `received`, as they are, and gives their size. On the receive thread.
    virtual std::size_t DoReceive(ByteSpan received) = 0;
    // Never called by two threads at once.
    virtual void StartSending(TcpSocket& socket) = 0;
    virtual void StopSending() = 0;

    /// A worker's last words. Any thread.
    void ReportClosed(Result result, std::string message);

    std::string mIp;
    int mPort = 0;
    /// The frames that have arrived, whole and with their lengths, those of one read in one pooled array: a trip to the
    /// pool costs more than a frame.
    MessageQueue received_;

private:
    /// An event as a worker leaves it: handlers belong to the main thread.
    struct Report {
        EventHandler KxNetworkBase::*handler;
        Result result;
        std::string msg;
    };
    struct KxNetworkEvt {
        EventHandler evtHandle;
        Result result;
        std::string msg;
    };

    void Establish(const std::vector<SocketAddress>& addresses, const std::stop_token& stop);
    void OnConnected();
    void FailConnect(const std::exception& error);
    void DoClose();
    void ReceiveUntilStopped(const std::stop_token& stop);
    void Queue(Report report);
    /// Turns the reports into events for the present handlers.
    void BindReports();
    void DeliverFrames();
    void DeliverEvents();

    const int mMaxReceiveBuffer;
    std::atomic<SOCKSTAT> mStatus = SOCKSTAT::CLOSED;
    /// Replaced only while no thread runs.
    std::unique_ptr<TcpSocket> socket_;
    /// What the receive thread has read and not queued yet lies at the start.
    std::unique_ptr<CustomDataStruct::StreamBuffer> buffer_;
    std::size_t filled_ = 0;

    std::mutex reportsMutex_;
    std::vector<Report> reports_;
    std::vector<KxNetworkEvt> events_;
    EventHandler onConnect_;
    EventHandler onClosed_;
    std::vector<Bytes> spareBatch_;

    std::mutex threadsMutex_;
    std::jthread connectThread_;
    std::jthread receiveThread_;
};

}  // namespace Networks

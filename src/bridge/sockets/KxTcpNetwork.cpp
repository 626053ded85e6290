#include "bridge/sockets/KxTcpNetwork.h"

#include "bridge/sockets/ByteBuffer.h"
#include "core/logging/Logger.h"
#include "engine/base/LittleEndian.h"
#include "engine/reflect/Type.h"

namespace Networks {
namespace {

[[noreturn]] void RejectFrame(int length) {
    const Error error(Format("A frame has the length {0}", length));
    Logger::LogError(Format("Tcp receive package err : {0}\n {1}", error.what(), error.Stack()));
    throw error;
}

}  // namespace

KxTcpNetwork::KxTcpNetwork(int /*maxBytesOnceSent*/, int maxReceiveBuffer) : KxNetworkBase(maxReceiveBuffer) {}

KxTcpNetwork::~KxTcpNetwork() {
    Close();
}

void KxTcpNetwork::SendMessage(ByteSpan body) {
    if (!std::in_range<FrameLength>(body.size())) throw Error("The message is too long");
    ByteBuffer frame;
    frame.WriteInt(static_cast<FrameLength>(body.size()));
    frame.WriteBytes(body);
    outgoing_.Add(frame.ToBytes());
    queued_.ProduceResrouce();
}

void KxTcpNetwork::Dispose() {
    outgoing_.Dispose();
    Close();
}

std::vector<SocketAddress> KxTcpNetwork::DoConnect() {
    return SocketAddress::Resolve(mIp, mPort);
}

std::size_t KxTcpNetwork::DoReceive(ByteSpan received) {
    std::size_t whole = 0;
    FrameLength length = 0;
    while (received.size() - whole >= sizeof length) {
        length = ReadLittleEndian<FrameLength>(received.subspan(whole));
        if (length < 0 || received.size() - whole < sizeof length + length) break;
        whole += sizeof length + length;
    }
    received_.Add(received.first(whole));
    if (length < 0) RejectFrame(length);
    return whole;
}

void KxTcpNetwork::StartSending(TcpSocket& socket) {
    if (sendThread_.joinable()) return;
    sendThread_ = std::jthread([this, &socket](const std::stop_token& stop) { SendUntilStopped(socket, stop); });
}

void KxTcpNetwork::StopSending() {
    sendThread_ = {};
    outgoing_.Dispose();
}

void KxTcpNetwork::SendUntilStopped(TcpSocket& socket, const std::stop_token& stop) {
    try {
        Bytes batch;
        while (queued_.WaitResource(stop)) {
            outgoing_.MoveTo(batch);
            socket.Send(batch, stop);
        }
    } catch (const SocketClosed& error) {
        ReportClosed(kSendOnClosedSocket, error.what());
    } catch (const std::exception& error) {
        ReportClosed(kSendFailed, error.what());
    }
}

void KxTcpNetwork::Describe(Type<KxTcpNetwork>& type) {
    type.Constructor<int, int>();
}

}  // namespace Networks

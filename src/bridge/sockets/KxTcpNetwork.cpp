/*
 * Frames messages and moves them over TCP in both directions. `SendMessage` builds a frame, queues
 * it and signals the semaphore; the send thread takes all that is queued and writes it in order.
 * `DoReceive`, on the base's receive thread, finds where the whole frames end and queues them in
 * one array.
 */
#include "bridge/sockets/KxTcpNetwork.h"

#include <algorithm>

#include "core/buffers/ByteArray.h"
#include "core/buffers/StreamBufferPool.h"
#include "core/logging/Logger.h"
#include "engine/base/LittleEndian.h"
#include "engine/reflect/Type.h"

namespace Networks {
namespace {

using CustomDataStruct::StreamBufferPool;

[[noreturn]] void RejectFrame(int length) {
    const Error error(Format("A frame has the length {0}", length));
    // Logged here because the report that follows from the throw carries the message but no stack.
    Logger::LogError(Format("Tcp receive package err : {0}\n {1}", error.what(), error.Stack()));
    throw error;
}

/// Frames up to this size are joined, so that a burst of small messages costs one call; larger ones go alone.
constexpr std::size_t kJoinedSize = 64 << 10;

/// `joined` is kept from one call to the next, for its room.
void SendInOrder(TcpSocket& socket, const std::vector<Bytes>& frames, Bytes& joined, const std::stop_token& stop) {
    const auto sendJoined = [&] {
        if (!joined.empty()) socket.Send(joined, stop);
        joined.clear();
    };
    for (const Bytes& frame : frames) {
        // With 60000 bytes joined, a frame of 6000 would pass 65536, so the joined ones go out
        // first. A frame too large to join always gets here as well, which keeps the order.
        if (joined.size() + frame.size() > kJoinedSize) sendJoined();
        if (frame.size() > kJoinedSize) {
            socket.Send(frame, stop);
        } else {
            joined.insert(joined.end(), frame.begin(), frame.end());
        }
    }
    sendJoined();
}

}  // namespace

KxTcpNetwork::KxTcpNetwork(int /*maxBytesOnceSent*/, int maxReceiveBuffer) : KxNetworkBase(maxReceiveBuffer) {}

KxTcpNetwork::~KxTcpNetwork() {
    // Must happen here: closing calls the virtual `StopSending`, which the base's destructor could
    // no longer reach.
    Close();
}

void KxTcpNetwork::SendMessage(ByteSpan body) {
    if (body.size() > CustomDataStruct::ByteArray::kMaxLength - sizeof(FrameLength)) {
        throw Error("The message is too long");
    }
    // As `ByteBuffer` writes them: the length with `WriteInt`, and the body with `WriteBytes`.
    const auto length = static_cast<FrameLength>(body.size());
    Bytes frame = StreamBufferPool::GetBuffer(static_cast<int>(sizeof length) + length);
    std::memcpy(frame.data(), &length, sizeof length);
    // The body {1, 2, 3} gives the frame 03 00 00 00 03 02 01.
    std::ranges::reverse_copy(body, frame.begin() + sizeof length);
    outgoing_.Add(std::move(frame));
    // Signalled after the frame is queued, so the woken thread finds it.
    queued_.ProduceResrouce();
}

void KxTcpNetwork::Dispose() {
    // `Close` returns at once without a socket, so frames queued with no connection are given back
    // here.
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
        // The sign is tested first, since the cast would make a negative length huge. Of 9 bytes
        // that start with a frame of 6, the last 3 are too few for a length and wait for the next
        // read.
        if (length < 0 || received.size() - whole - sizeof length < static_cast<std::size_t>(length)) break;
        whole += sizeof length + length;
    }
    // The frames that came before a bad one are still delivered.
    if (whole > 0) received_.Add(StreamBufferPool::DeepCopy(received.first(whole)));
    // Negative only if the loop stopped at such a length.
    if (length < 0) RejectFrame(length);
    return whole;
}

void KxTcpNetwork::StartSending(TcpSocket& socket) {
    if (sendThread_.joinable()) return;
    // The reference stays valid because `StopSending` joins the thread before the base resets the
    // socket.
    sendThread_ = std::jthread([this, &socket](const std::stop_token& stop) { SendUntilStopped(socket, stop); });
}

void KxTcpNetwork::StopSending() {
    sendThread_ = {};
    Discard(outgoing_);
}

void KxTcpNetwork::SendUntilStopped(TcpSocket& socket, const std::stop_token& stop) {
    std::vector<Bytes> frames;
    Bytes joined;
    try {
        while (queued_.WaitResource(stop)) {
            // One wake takes everything: after three messages, two later wakes may find nothing,
            // and then send nothing.
            outgoing_.MoveTo(frames);
            SendInOrder(socket, frames, joined, stop);
            Recycle(frames);
        }
    } catch (const SocketClosed& error) {
        ReportClosed(kSendOnClosedSocket, error.what());
    } catch (const std::exception& error) {
        ReportClosed(kSendFailed, error.what());
    }
    // After an error, the frames already taken still go back to the pool.
    Recycle(frames);
}

void KxTcpNetwork::Describe(Type<KxTcpNetwork>& type) {
    type.Constructor<int, int>();
}

}  // namespace Networks

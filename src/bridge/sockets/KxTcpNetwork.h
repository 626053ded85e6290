#pragma once

#include "bridge/sockets/KxNetworkBase.h"

namespace Networks {

/// The scripts' framed TCP connection to a game server.
class KxTcpNetwork final : public KxNetworkBase {
public:
    /// A frame, with its length, must fit `maxReceiveBuffer`. Sends are not split, whatever `maxBytesOnceSent` says.
    KxTcpNetwork(int maxBytesOnceSent, int maxReceiveBuffer);
    ~KxTcpNetwork() override;

    /// The body goes out backwards, last byte first: the server depends on it. It waits for a connection.
    void SendMessage(ByteSpan body) override;
    void Dispose() override;

    static void Describe(Type<KxTcpNetwork>& type);

private:
    std::vector<SocketAddress> DoConnect() override;
    std::size_t DoReceive(ByteSpan received) override;
    void StartSending(TcpSocket& socket) override;
    void StopSending() override;

    void SendUntilStopped(TcpSocket& socket, const std::stop_token& stop);

    /// Whole frames, each in a pooled array.
    MessageQueue outgoing_;
    KxSemaphore queued_;
    std::jthread sendThread_;
};

}  // namespace Networks

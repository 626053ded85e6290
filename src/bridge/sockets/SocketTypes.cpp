#include "bridge/sockets/SocketTypes.h"

#include "bridge/sockets/ByteBuffer.h"
#include "bridge/sockets/KxTcpNetwork.h"
#include "bridge/sockets/WebSocketClient.h"
#include "engine/reflect/Type.h"

void RegisterSocketTypes() {
    using namespace Networks;
    Register<ByteBuffer, IPv6SupportMidleware, KxNetworkBase, KxTcpNetwork, WebSocketClient>();
    RegisterEnum<SOCKSTAT>(
        {{"CLOSED", SOCKSTAT::CLOSED}, {"CONNECTING", SOCKSTAT::CONNECTING}, {"CONNECTED", SOCKSTAT::CONNECTED}});
}

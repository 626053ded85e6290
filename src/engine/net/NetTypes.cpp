/*
 * Registers the socket and WebSocket types with the engine's reflection, and gives the values of
 * the address family and WebSocket state enums their names as text.
 */
#include "engine/net/NetTypes.h"

#include "engine/net/Socket.h"
#include "engine/net/WebSocket.h"
#include "engine/reflect/Type.h"

namespace Vessa {

void RegisterNetTypes() {
    Register<TcpSocket, Uri, WebSocket, WebSocketFragment, WebSocketRequest>();
    RegisterEnum<AddressFamily>({{"IPv4", AddressFamily::IPv4}, {"IPv6", AddressFamily::IPv6}});
    using enum WebSocket::State;
    RegisterEnum<WebSocket::State>(
        {{"Closed", Closed}, {"Connecting", Connecting}, {"Open", Open}, {"Closing", Closing}});
}

}  // namespace Vessa

// What a game service sends on the scripts' WebSocket once the handshake is over: its frames, as they arrive.

#include <thread>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include "FuzzTarget.h"
#include "ModuleFrames.h"
#include "bridge/BridgeTypes.h"
#include "bridge/sockets/WebSocketClient.h"
#include "core/lua/LumoManager.h"
#include "support/TcpPeer.h"

namespace {

struct Service {
    // The address below is built from this server's port, so the server has to be declared first.
    TcpPeer server;
    Uri address{Format("ws://127.0.0.1:{0}/game", server.Port())};
    // Set by the callback that LLVMFuzzerInitialize installs, polled by the loop of each input,
    // and cleared there once the connection is closed.
    bool isOver = false;
};

// One service for the whole process: each input connects anew to the same port.
Service& Current() {
    static Service service;
    return service;
}

/// The server's answer to the client's opening request.
std::string Handshake(std::string_view request) {
    constexpr std::string_view kKeyHeader = "Sec-WebSocket-Key: ";
    constexpr std::string_view kKeySuffix = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    const std::size_t start = request.find(kKeyHeader) + kKeyHeader.size();
    // The WebSocket standard wants the client's key joined to this fixed suffix, hashed with SHA-1
    // and written in Base64. A client may refuse any other answer, and the input's frames would
    // then go unread.
    const std::string key =
        std::string(request.substr(start, request.find("\r\n", start) - start)) + std::string(kKeySuffix);
    std::array<unsigned char, SHA_DIGEST_LENGTH> digest;
    SHA1(reinterpret_cast<const unsigned char*>(key.data()), key.size(), digest.data());
    // The digest's 20 bytes become 28 characters and a closing zero, 29 bytes in all; this gives 4
    // * 22 / 3 + 1 = 30. The zero matters, as the text is read as a C string below.
    std::array<unsigned char, 4 * (SHA_DIGEST_LENGTH + 2) / 3 + 1> accept;
    EVP_EncodeBlock(accept.data(), digest.data(), digest.size());
    return Format(
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Accept: {0}\r\n\r\n",
        reinterpret_cast<const char*>(accept.data()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterBridgeTypes();
    // A script's handlers, which read a binary message with a `ByteBuffer`.
    LumoManager::Instance().GetLuaEnv()->DoString(R"(
        local client = Vintora.WebSocketClient.Instance
        client.OnAction_MessageReceived = function(socket, text) end
        client.OnAction_IncompleteFrame = function(socket, fragment) local part = fragment.data end
        client.OnAction_Closed = function(socket, code, reason) end
        client.ReceivePkgHandle = function(bytes)
            local reader = Vintora.ByteBuffer(bytes)
            reader:ReadInt()
            reader:ReadBytes()
        end)");
    // Any state but the opened one ends the input's run. The |= keeps a later report of an opened
    // state from undoing that.
    WebSocketClient::Instance().SyncConnectState = [](int state) {
        Current().isOver |= state != WebSocketClient::kOpened;
    };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Service& service = Current();
    WebSocketClient::Instance().Connect(service.address);
    service.server.Accept();
    // The handshake and the input go out in one piece, so the first frames can reach the client
    // together with the end of the handshake.
    service.server.Send(Handshake(service.server.ReceiveThrough("\r\n\r\n")) + std::string(Fuzz::Text(data, size)));
    service.server.EndSending();
    // The loop has no time limit of its own: it ends when the client reports that it is no longer
    // open.
    while (!service.isOver) {
        Fuzz::RunModuleFrames();
        std::this_thread::yield();
    }
    service.server.Close();
    // The service outlives this input, and the callback can only set the flag. Left set, it would
    // end the next input's loop before a frame had run.
    service.isOver = false;
    return 0;
}

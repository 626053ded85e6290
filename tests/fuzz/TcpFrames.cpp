// What a game server sends on the scripts' framed TCP connection, as the bytes arrive from the socket.

#include <thread>

#include "FuzzTarget.h"
#include "ModuleFrames.h"
#include "bridge/BridgeTypes.h"
#include "bridge/sockets/KxTcpNetwork.h"
#include "core/lua/LumoManager.h"
#include "support/TcpPeer.h"

namespace {

using Networks::KxNetworkBase;

/// A frame, with its length, fits this; a larger one ends the connection.
constexpr int kReceiveBuffer = 4096;

/// A script's connection, which reads each body with a `ByteBuffer` as far as the body goes.
constexpr char kConnection[] = R"(
    local net = Vintora.Networks.KxTcpNetwork({0}, {0})
    net:SetHostPort("127.0.0.1", port)
    net.ReceivePkgHandle = function(body)
        local reader = Vintora.ByteBuffer(body)
        local kind = reader:ReadByte() % 4
        if kind == 0 then
            reader:ReadShort() reader:ReadInt() reader:ReadLong()
        elseif kind == 1 then
            reader:ReadFloat() reader:ReadDouble()
        elseif kind == 2 then
            reader:ReadFixedString(reader:ReadInt())
        else
            reader:ReadString()
        end
        reader:ReadBytes()
    end
    return net)";

struct Connection {
    TcpPeer server;
    Ref<KxNetworkBase> client;
    bool isOver = false;
};

Connection& Current() {
    static Connection connection;
    return connection;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterBridgeTypes();
    LuaState& scripts = *LumoManager::Instance().GetLuaEnv();
    scripts.SetGlobal("port", ToValue(Current().server.Port()));
    Current().client = FromValue<Ref<KxNetworkBase>>(scripts.DoString(Format(kConnection, kReceiveBuffer)));
    const auto end = [](const Ref<KxNetworkBase>&, int result, const std::string&) {
        Current().isOver |= result != KxNetworkBase::kConnected;
    };
    Current().client->SetOnConnect(end);
    Current().client->SetOnClosed(end);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Connection& connection = Current();
    connection.client->Connect();
    connection.server.Accept();
    connection.server.Send(Fuzz::Text(data, size));
    connection.server.Close();
    while (!connection.isOver) {
        connection.client->UpdateNetwork();
        std::this_thread::yield();
    }
    connection.client->Close();
    connection.client->UpdateNetwork();
    connection.isOver = false;
    Fuzz::RunModuleFrames();
    return 0;
}

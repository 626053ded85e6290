/*
 * Drives the WebSocket client against a small Python server that runs as a child process, so both
 * ends of the protocol are real. `StartServer` launches it and reads the port that it prints,
 * `Connect` opens a URL, and the handlers set in the fixture collect messages, states and the
 * reason for closing. `NextState` steps through the states one at a time, so a state reported
 * twice or out of turn breaks the following check. The server's commands let a test make it
 * fragment, close, vanish, ping or describe the request.
 */
#include <netdb.h>

#include "bridge/host/VessaToNative.h"
#include "bridge/online/OnlineTest.h"
#include "bridge/sockets/WebSocketClient.h"
#include "engine/base/Text.h"
#include "support/TestCertificate.h"

namespace {

/// Echoes, except for a few commands. With a certificate and a key it speaks TLS.
constexpr char kServer[] = R"(
import asyncio, ssl, sys, websockets

async def talk(socket):
    async for message in socket:
        if message == "fragments": await socket.send(["ab", "cd" * 50000, "ef"])
        elif message == "close": await socket.close(4001, "bye")
        elif message == "vanish": socket.transport.abort()
        elif message == "ping": await (await socket.ping()); await socket.send("pong")
        elif message == "request":
            await socket.send(" ".join([socket.path, socket.origin, socket.subprotocol, socket.request_headers["X-Room"]]))
        else: await socket.send(message)
    print("closed with", socket.close_code, flush=True)

async def refuse(path, headers):
    if path == "/refused": return 403, [], b""

async def main():
    tls = None
    if len(sys.argv) > 1:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(*sys.argv[1:])
    async with websockets.serve(talk, "127.0.0.1", 0, ssl=tls, subprotocols=["game"], process_request=refuse, max_size=None) as server:
        print(server.sockets[0].getsockname()[1], "listens", flush=True)
        await asyncio.Future()

asyncio.run(main())
)";

class WebSocketThreads : public OnlineTest {
protected:
    WebSocketThreads() {
        client->OnAction_MessageReceived = [this](const auto&, std::string_view text) { texts.emplace_back(text); };
        client->ReceivePkgHandle = [this](ByteSpan bytes) { binaries.emplace_back(AsText(bytes)); };
        client->OnAction_Closed = [this](const auto&, int code, const std::string& reason) {
            closure = Format("{0} {1}", code, reason);
        };
        client->SyncConnectState = [this](int state) { states.push_back(state); };
    }

    /// Gives "127.0.0.1:<port>".
    std::string StartServer(const std::vector<std::string>& tlsFiles = {}) {
        std::vector<std::string> command = {"/usr/bin/python3", "-c", kServer};
        command.insert(command.end(), tlsFiles.begin(), tlsFiles.end());
        server.emplace(command);
        EXPECT_TRUE(server->WaitForOutput("listens")) << server->Log();
        return "127.0.0.1:" + Split(server->Output(), ' ').front();
    }

    /// The state that the connection next reports.
    int NextState() {
        // Several states may arrive in one frame, so `statesSeen` marks how far the test has read
        // and the rest waits for the next call. After a timeout the result is -1.
        EXPECT_TRUE(RunUntil([&] { return states.size() > statesSeen; }));
        return states.size() > statesSeen ? states[statesSeen++] : -1;
    }

    int Connect(const std::string& url) {
        // The result is false even for connections that open later, since the outcome is only
        // reported as a state.
        EXPECT_FALSE(client->Connect(Uri(url)));
        return NextState();
    }

    std::optional<ChildProcess> server;
    Ref<WebSocketClient> client = WebSocketClient::Instance();
    std::vector<std::string> texts, binaries;
    std::vector<int> states;
    std::size_t statesSeen = 0;
    std::string closure;
};

TEST_F(WebSocketThreads, MessagesOfEveryKindAndSizeComeBackWholeAndInOrder) {
    ASSERT_EQ(Connect("ws://" + StartServer()), WebSocketClient::kOpened);
    const std::string large(3'000'000, 'x');
    // The number goes out as four little-endian bytes before the body: 7 with {1, 2} gives six
    // bytes, and -2 with no body gives FE FF FF FF.
    client->SendMessage(7, Bytes{1, 2});
    client->SendMessage(-2, {});
    client->SendMessageBytes({});
    client->SendMessageBytes(AsBytes(large));
    client->SendMessageString("你好");
    // The server answers "pong" only after the client has replied to its protocol-level ping. It
    // handles messages in order, so by then every earlier echo has been sent too, and waiting for
    // two texts is enough.
    client->SendMessageString("ping");
    ASSERT_TRUE(RunUntil([&] { return texts.size() == 2; }));
    EXPECT_THAT(texts, ElementsAre("你好", "pong"));
    // The explicit 6 is needed because the literal contains zero bytes, at which a plain C string
    // would end. The empty message has to come back as an empty one, not vanish.
    EXPECT_TRUE((binaries == std::vector<std::string>{{"\7\0\0\0\1\2", 6}, "\xFE\xFF\xFF\xFF", "", large}));
}

// The handler sees the parts of 2, 100000 and 2 bytes, and the joined text of 100004 follows as
// one message. "after" comes unfragmented and must add no further part.
TEST_F(WebSocketThreads, FragmentsAreToldAndThenPutTogether) {
    std::vector<std::size_t> fragments;
    client->OnAction_IncompleteFrame = [&](const auto&, const WebSocketFragment& part) {
        fragments.push_back(part.data.size());
    };
    ASSERT_EQ(Connect("ws://" + StartServer()), WebSocketClient::kOpened);
    client->SendMessageString("fragments");
    client->SendMessageString("after");
    ASSERT_TRUE(RunUntil([&] { return texts.size() == 2; }));
    EXPECT_THAT(fragments, ElementsAre(2, 100000, 2));
    EXPECT_TRUE(texts[0].size() == 100004 && texts[0].starts_with("abcd") && texts[0].ends_with("cdef"));
    EXPECT_EQ(texts[1], "after");
}

TEST_F(WebSocketThreads, EachWayOfEndingIsToldOnceWithItsCode) {
    const std::string url = "ws://" + StartServer();
    ASSERT_EQ(Connect(url), WebSocketClient::kOpened);
    client->SendMessageString("close");
    EXPECT_EQ(NextState(), WebSocketClient::kClosed);
    EXPECT_EQ(closure, "4001 bye");

    // Without an argument it goes back to the address of the previous connection.
    client->Connect();
    ASSERT_EQ(NextState(), WebSocketClient::kOpened);
    client->SendMessageString("vanish");
    EXPECT_EQ(NextState(), WebSocketClient::kClosed);
    // The server drops the connection without a closing handshake. 1006 is the code that the
    // protocol reserves for this and that is never sent over the wire.
    EXPECT_THAT(closure, HasSubstr("1006"));

    ASSERT_EQ(Connect(url), WebSocketClient::kOpened);
    EXPECT_TRUE(client->DisConnect());
    EXPECT_EQ(NextState(), WebSocketClient::kClosed);
    // The reason is empty, which leaves the blank from the format at the end.
    EXPECT_EQ(closure, "1000 ");
    EXPECT_TRUE(server->WaitForOutput("closed with 1000"));
    // The client has already been set up, so another `Init` is refused.
    EXPECT_FALSE(client->Init(Uri(url)));

    // A 403 during the handshake, a port where no listener is expected, and a scheme that is not a
    // WebSocket one. Each must give the error state alone: a closed state after it would be taken
    // for the next URL's answer.
    for (const std::string& bad : {url + "/refused", std::string("ws://127.0.0.1:1"), std::string("ftp://127.0.0.1")}) {
        EXPECT_EQ(Connect(bad), WebSocketClient::kError) << bad;
    }
    // Disconnecting before the handshake can finish must report the close and nothing else. The
    // extra frames give a late opened state the chance to show up.
    client->Connect(Uri(url));
    client->DisConnect();
    EXPECT_EQ(NextState(), WebSocketClient::kClosed);
    RunFrames(5);
    EXPECT_EQ(states.size(), statesSeen);
}

// Each refused certificate is wrong in one respect only: "stranger" names the right address but is
// not in the trust file, and "misnamed" is trusted but names another host. The trust file comes
// from `SSL_CERT_FILE`, which must be set before the connection it is meant for.
TEST_F(WebSocketThreads, OnlyATrustedCertificateForTheRightHostIsAccepted) {
    const auto trusted = MakeCertificate(folder, "trusted", "IP:127.0.0.1,DNS:localhost");
    const auto misnamed = MakeCertificate(folder, "misnamed", "DNS:other.test");
    setenv("SSL_CERT_FILE", trusted[0].c_str(), 1);
    EXPECT_EQ(Connect("wss://" + StartServer(MakeCertificate(folder, "stranger", "IP:127.0.0.1"))),
              WebSocketClient::kError);
    setenv("SSL_CERT_FILE", misnamed[0].c_str(), 1);
    EXPECT_EQ(Connect("wss://" + StartServer(misnamed)), WebSocketClient::kError);

    setenv("SSL_CERT_FILE", trusted[0].c_str(), 1);
    const std::string url = "wss://" + StartServer(trusted);
    // Two at once, which share the library's TLS state.
    const auto other = New<WebSocket>(Uri(url));
    // This one connects by IP address and stays open while the client connects by name, so both
    // kinds of entry in the certificate are used.
    other->Open();
    ASSERT_TRUE(RunUntil([&] { return other->IsOpen(); }));
    // By name, unless this is a bare system without a hosts file.
    const char* host = gethostbyname("localhost") ? "localhost" : "127.0.0.1";
    ASSERT_EQ(Connect(ReplaceAll(url, "127.0.0.1", host)), WebSocketClient::kOpened) << Join(log.errors, "\n");
    client->SendMessageString("secret");
    ASSERT_TRUE(RunUntil([&] { return !texts.empty(); }));
    EXPECT_EQ(texts[0], "secret");
}

TEST_F(WebSocketThreads, AScriptShapesTheRequestAndTheQuitClosesTheSocket) {
    SetGlobal("url", "ws://" + StartServer() + "/hall?id=a b");
    // Lets go of the fixture's reference, so that the quit below can really remove the singleton.
    // The handlers from the constructor stay on it, which is why `texts` and `closure` still fill.
    client = nullptr;
    Lua(R"(
        local client = V.WebSocketClient.Instance
        assert(client:Init(Vessa.Uri(url), "http://origin.test", "game") and not client:Init(url))
        assert(not pcall(client.HttpRequest.SetHeader, client.HttpRequest, "X-Room", "7\r\nX-Admin: 1"))
        client.HttpRequest:SetHeader("X-Room", "7")
        client.OnAction_Opened = function(socket) client:SendMessageString(socket.isOpen and "request") end
        client:Connect())");
    ASSERT_TRUE(RunUntil([&] { return !texts.empty(); }));
    // The reply lists path, origin, subprotocol and the X-Room header as the server saw them. The
    // space in the URL was escaped, and the value with a line break, which would have started a
    // second header, was refused and left no trace.
    EXPECT_EQ(texts[0], "/hall?id=a%20b http://origin.test game 7");

    VessaToNative::Instance().QuitPost();
    EXPECT_FALSE(WebSocketClient::IsCreate());
    EXPECT_TRUE(server->WaitForOutput("closed with 1000"));
    // The closing handler still gets its call after the singleton itself is gone.
    EXPECT_TRUE(RunUntil([&] { return !closure.empty(); }));
}

}  // namespace

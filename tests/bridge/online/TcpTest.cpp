/*
 * Runs a TCP client with its own threads against a peer socket in the same process, and checks
 * framing, failure reports, reconnecting, closing and the recycling of byte arrays. The client's
 * threads queue frames and events, and `UpdateNetwork` hands them to the handlers, so a test sees
 * nothing until it pumps. Native socket tests pump through `Hear`, which empties `heard`, while
 * the script tests call `UpdateNetwork` from Lua. `Connect` gives a test a fresh connection
 * without events left over from the last one. The tests at the end use the message queue and the
 * byte buffer without a socket.
 */
#include "bridge/online/OnlineTest.h"
#include "bridge/sockets/KxTcpNetwork.h"
#include "core/buffers/StreamBufferPool.h"
#include "engine/base/LittleEndian.h"
#include "support/TcpPeer.h"

namespace {

using CustomDataStruct::StreamBufferPool;
using Networks::KxTcpNetwork;
using testing::StartsWith;
using namespace std::string_literals;

constexpr int kBufferSize = 32;

// The wire form is a four-byte little-endian length, which does not count itself, and then the
// body: `Frame("abc")` is 3, 0, 0, 0, 'a', 'b', 'c'. Passing `length` puts a false count into the
// header, as the failure cases need.
std::string Frame(const std::string& body, std::optional<int> length = {}) {
    Bytes header;
    AppendLittleEndian<std::int32_t>(header, length.value_or(body.size()));
    return std::string(AsText(header)) + body;
}

class TcpThreads : public OnlineTest {
protected:
    TcpThreads() {
        client->SetHostPort("127.0.0.1", peer.Port());
        client->SetOnConnect(Note("connect"));
        client->SetOnClosed(Note("closed"));
        client->ReceivePkgHandle = [this](CustomDataStruct::ByteArray& body) {
            heard.emplace_back(AsText(body.Data()));
        };
    }

    KxTcpNetwork::EventHandler Note(const char* kind) {
        return [=, this](const auto&, int result, const std::string& text) {
            heard.push_back(Format("{0} {1} {2}", kind, result, text));
        };
    }

    /// Pumps until that many frames and events have come, and takes them.
    std::vector<std::string> Hear(std::size_t count) {
        EXPECT_TRUE(RunUntil([&] {
            client->UpdateNetwork();
            return heard.size() >= count;
        }));
        return std::exchange(heard, {});
    }

    // Closing and pumping once flushes the events of the previous connection and clearing drops
    // them, so the first event heard afterwards has to be the new connect. Bodies queued for
    // sending before this call survive it, which the sending test relies on.
    void Connect() {
        client->Close();
        client->UpdateNetwork();
        heard.clear();
        client->Connect();
        peer.Accept();
        EXPECT_THAT(Hear(1), ElementsAre("connect 0 Connect successfully"));
        EXPECT_TRUE(client->IsConnect());
    }

    // Members go in reverse order, so the fixture lets go of the client before `heard`, which its
    // handlers write to, and before the peer.
    TcpPeer peer;
    std::vector<std::string> heard;
    Ref<KxTcpNetwork> client = New<KxTcpNetwork>(0, kBufferSize);
};

TEST_F(TcpThreads, FramesSplitAtEveryByteArriveOnceAndWhole) {
    Connect();
    // With its four-byte header this body takes exactly the 32 bytes of the client's buffer, the
    // largest frame that still fits.
    const std::string fillsTheBuffer(kBufferSize - 4, 'x');
    // 48 bytes in all, 7 + 4 + 32 + 5, so the cuts run from 1 to 47 and also fall inside headers.
    // The empty frame is expected to reach no handler, yet must not disturb the frames after it.
    const std::string stream = Frame("abc") + Frame("") + Frame(fillsTheBuffer) + Frame("z");
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        // The marker travels with the first part, so its arrival shows that the client has read up to the cut.
        peer.Send(Frame("marker") + stream.substr(0, cut));
        std::vector<std::string> frames = Hear(1);
        peer.Send(stream.substr(cut));
        // The first call may already have taken whole frames besides the marker. It cannot have
        // taken "z", whose last byte is always in the second part, so at least one frame is left
        // to wait for.
        for (const std::string& frame : Hear(4 - frames.size())) frames.push_back(frame);
        ASSERT_THAT(frames, ElementsAre("marker", "abc", fillsTheBuffer, "z")) << cut;
    }
}

TEST_F(TcpThreads, BodiesGoOutReversedAndInOrderAlsoWhenSentBeforeTheConnection) {
    // Queued together, so that they go out in one batch of small and large frames.
    const std::string large = "a" + std::string(8 << 20, 'b');
    client->SendMessage(Bytes{1, 2, 3});
    client->SendMessage(AsBytes(large));
    client->SendMessage(AsBytes("yz"s));
    Connect();
    client->SendMessage(AsBytes("x"s));
    EXPECT_EQ(peer.Receive(7), "\3\0\0\0\3\2\1"s);
    // The 'a' that began the body must come out last. The strings are compared inside
    // `EXPECT_TRUE` because `EXPECT_EQ` would print megabytes on a failure.
    EXPECT_TRUE(peer.Receive(4 + large.size()) == Frame({large.rbegin(), large.rend()}));
    // Eleven bytes are two frames, 4 + 2 and 4 + 1. The body sent after connecting follows the
    // ones that had waited.
    EXPECT_EQ(peer.Receive(11), Frame("zy") + Frame("x"));
}

TEST_F(TcpThreads, EachFailureOfThePeerIsReportedAfterItsLastFrame) {
    // An orderly close gives -3, while a reset, a negative length and a length beyond the buffer
    // give -4. The last case sends 40 bytes, more than the 32 that the buffer holds, so the client
    // has to give up before the announced length arrives.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { peer.Close(); }, "closed -3 receive from server 0 bytes,closed it"},
        {[&] { peer.Reset(); }, "closed -4 "},
        {[&] { peer.Send(Frame("", -1)); }, "closed -4 "},
        {[&] { peer.Send(Frame(std::string(40, 'x'), INT32_MAX)); },
         "closed -4 Receive from sever no enough buff size:32"},
    };
    for (const auto& [misbehave, report] : cases) {
        Connect();
        peer.Send(Frame("last"));
        misbehave();
        EXPECT_THAT(Hear(2), ElementsAre("last", StartsWith(report)));
        EXPECT_FALSE(client->IsConnect());
    }
}

TEST_F(TcpThreads, FailedConnectsAreReportedToTheConnectHandler) {
    // 70000 does not fit a 16-bit port number, and port 1 is expected to have no listener. Both
    // come through the connect handler, not the closed handler.
    for (const int port : {70000, 1}) {
        client->SetHostPort("127.0.0.1", port);
        client->Connect();
        EXPECT_THAT(Hear(1), ElementsAre(StartsWith("connect -4 ")));
        EXPECT_FALSE(client->IsConnect());
    }
}

TEST_F(TcpThreads, ConnectingAgainReportsTheCloseToTheHandlerOfThatMoment) {
    Connect();
    client->Connect();
    // The closed events are still heard although the handler is gone before the first pump, so an
    // event keeps the handler that was set when it was queued. Nobody calls `Accept` here: the
    // listening socket's backlog is enough for the second connect to succeed.
    client->SetOnClosed(nullptr);
    EXPECT_THAT(Hear(3), ElementsAre(StartsWith("closed -3"), "closed -5 Disconnected!", StartsWith("connect 0")));
}

TEST_F(TcpThreads, ClosingNeverHangsWhateverTheThreadsAreDoing) {
    for (int round = 0; round < 100; ++round) {
        client->Connect();
        // The pause grows from 0 to 990 microseconds, so that `Close` falls into different stages
        // of connecting, sending and receiving. Stopping and restarting the threads in some rounds
        // varies the state further.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 10));
        client->SendMessage(Bytes(round % 25 == 0 ? 8 << 20 : 1));  // Nobody reads, so a large one blocks its thread.
        if (round % 3 == 0) client->StopAllThread();
        if (round % 5 == 0) client->StartAllThread();
        client->Close();
        ASSERT_FALSE(client->IsConnect());
        // A round may also report a connect or an earlier close, depending on timing, so only the
        // last event is fixed. `Close` has queued it before the first pump, so waiting for one
        // event is enough.
        const std::vector<std::string> heard = Hear(1);
        ASSERT_THAT(heard, Not(IsEmpty()));
        ASSERT_EQ(heard.back(), "closed -5 Disconnected!");
    }
}

TEST_F(TcpThreads, BodiesThatWaitWhenTheConnectionEndsAreDroppedEveryTime) {
    for (int round = 0; round < 2; ++round) {
        Connect();
        const int idle = StreamBufferPool::bufferCount();
        const std::string stale = Frame("stale");
        // Puts one array of the whole frame's size, 4 + 5 bytes, into the pool, which raises the
        // count to `idle + 1`. The count falls back to `idle` when the receive thread takes it,
        // and `Close` must raise it again. "stale" itself must not be heard.
        StreamBufferPool::RecycleBuffer(Bytes(stale.size()));
        peer.Send(stale);
        // The receive thread has queued the frame once it has taken that array for it.
        ASSERT_TRUE(RunUntil([&] { return StreamBufferPool::bufferCount() == idle; }));
        client->Close();
        EXPECT_EQ(StreamBufferPool::bufferCount(), idle + 1) << "back in the pool";
        EXPECT_THAT(Hear(2), ElementsAre(StartsWith("closed -3"), "closed -5 Disconnected!"));
    }
}

// The handlers do the awkward things from inside `UpdateNetwork`: they reconnect, raise an error
// and release the last script reference to the client that is calling them.
TEST_F(TcpThreads, ScriptHandlersMayReconnectFailAndDropTheClient) {
    SetGlobal("port", peer.Port());
    Lua(R"(
        net = V.Networks.KxTcpNetwork(1024, 1024)
        net:SetHostPort("127.0.0.1", port)
        net.OnConnect = function(sender, result) sender:SendMessage("ih") connects = (connects or 0) + 1 end
        net.ReceivePkgHandle = function(body)
            if body:ToBytes() == "again" then net:Connect() error("on purpose") end
            net = nil
            collectgarbage()
        end
        net:Connect())");
    // The condition is evaluated in the same chunk as the pump, so once a handler has set `net` to
    // nil the wait ends before `net` is used again.
    const auto pumpUntil = [&](const char* condition) {
        return RunUntil([&] { return Lua(Format("net:UpdateNetwork() return {0}", condition)).AsBool(); });
    };
    peer.Accept();
    ASSERT_TRUE(pumpUntil("connects == 1"));
    EXPECT_EQ(peer.Receive(6), Frame("hi"));
    // Both frames may be waiting together when the handler reconnects. "skipped" belongs to the
    // old connection and must be dropped; if it were delivered, the handler would set `net` to nil
    // too early.
    peer.Send(Frame("again") + Frame("skipped"));
    ASSERT_TRUE(pumpUntil("connects == 2"));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("on purpose")));
    peer.Accept();
    peer.Send(Frame("drop"));
    EXPECT_TRUE(pumpUntil("net == nil"));
}

TEST_F(TcpThreads, ScriptsGetPooledArraysThatEveryReaderTakes) {
    Connect();
    SetGlobal("net", client);
    Lua(R"(
        Pool, read, lent = V.CustomDataStruct.StreamBufferPool, {}, {}
        net.ReceivePkgHandle = function(body)
            assert(body[1] == ("["):byte() and V.ByteBuffer(body):ReadString() == body:ToBytes())
            read[#read + 1] = #body .. ":" .. require("rapidjson").decode(body)[1]
            lent[#body] = body
            if #read == 4 then error("on purpose") end
        end)");
    // Of sizes of their own, so that no array can serve two of them, however they come.
    peer.Send(Frame("[1]") + Frame("[22]") + Frame("[333]") + Frame("[4444]"));
    ASSERT_TRUE(RunUntil([&] { return Lua("net:UpdateNetwork() return #read == 4").AsBool(); }));
    EXPECT_EQ(Lua("return table.concat(read, ' ')").AsText(), "3:1 4:22 5:333 6:4444");
    // Asking the pool for each size must give the very array that the handler was lent, including
    // the one whose handler raised an error.
    EXPECT_EQ(LuaError("for size, body in pairs(lent) do assert(Pool.GetBuffer(size) == body, size) end"), "")
        << "the scripts' arrays went back";
    EXPECT_GT(StreamBufferPool::bufferCount(), 0) << "and so did those that the frames came in";
}

// The first `Dispose` returns the two arrays, of sizes 3 and 5. The second leaves both pool and
// queue alone, so {1, 2} is still there for `MoveTo`, which appends it after the {9} already in
// the target. The exact count presumes that the pool held nothing when the test began.
TEST(MessageQueueTest, DisposalGivesTheArraysBackOnceAndTheQueueGoesOn) {
    Networks::MessageQueue queue;
    queue.Add(StreamBufferPool::GetBuffer(3));
    queue.Add(StreamBufferPool::GetBuffer(5));
    queue.Dispose();
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(StreamBufferPool::bufferCount(), 2);

    queue.Add(Bytes{1, 2});
    queue.Dispose();
    EXPECT_EQ(StreamBufferPool::bufferCount(), 2);
    std::vector<Bytes> taken = {Bytes{9}};
    queue.MoveTo(taken);
    EXPECT_THAT(taken, ElementsAre(Bytes{9}, Bytes{1, 2}));
    EXPECT_TRUE(queue.Empty());
}

using ByteBufferTest = OnlineTest;

// Integers are little-endian, but float and double are big-endian, as the change from `<` to `>`
// in the pack format shows. Strings and byte arrays are written backwards and without a length, so
// "ab" becomes "ba". `WriteBytes` reverses the caller's own array, which is why `array` reads "yx"
// afterwards.
TEST_F(ByteBufferTest, KeepsTheByteOrdersThatPeersExpect) {
    EXPECT_EQ(LuaError(R"(
        local out = V.ByteBuffer()
        out:WriteByte(255) out:WriteShort(0xFFFE) out:WriteInt(-2) out:WriteLong(1 << 40)
        out:WriteFloat(1) out:WriteDouble(-2) out:WriteString("ab") out:WriteBytes("\1\2\3")
        local bytes = out:ToBytes()
        assert(bytes == string.pack("<BI2i4i8>fd", 255, 0xFFFE, -2, 1 << 40, 1, -2) .. "ba\3\2\1")

        local back = V.ByteBuffer(bytes)
        assert(back:ReadByte() == 255 and back:ReadShort() == 0xFFFE and back:ReadInt() == -2)
        assert(back:ReadLong() == 1 << 40 and back:ReadFloat() == 1 and back:ReadDouble() == -2)
        assert(back:ReadFixedString(2) == "ba" and back:ReadBytes() == "\3\2\1" and back:ReadString() == "")

        local array = V.CustomDataStruct.StreamBufferPool.DeepCopy("xy")
        V.ByteBuffer(nil):WriteBytes(array)
        assert(V.ByteBuffer(array):ReadString() == "yx"))"),
              "");

    // Each misuse must raise a script error: reading past the end, writing to a buffer made for
    // reading, reading from one made for writing, a negative length, and use after `Close`.
    for (const char* misuse :
         {"V.ByteBuffer('abc'):ReadInt()", "V.ByteBuffer(''):WriteByte(1)", "V.ByteBuffer():ReadBytes()",
          "V.ByteBuffer('a'):ReadFixedString(-1)", "local b = V.ByteBuffer() b:Close() b:ToBytes()"}) {
        EXPECT_NE(LuaError(misuse), "") << misuse;
    }
}

}  // namespace

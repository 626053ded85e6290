/*
 * Compares receiving length-prefixed frames through the network class with a bare recv loop.
 * MeasureReceiving sends the same stream in each iteration, and the receiver passed to it must
 * take all of it and return the number of body bytes it saw. Both receivers touch the first and
 * last byte of each body, so that the data is really used.
 */
#include <thread>

#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include "bridge/sockets/KxTcpNetwork.h"
#include "engine/base/LittleEndian.h"
#include "support/TcpPeer.h"

namespace {

constexpr int kFrames = 100'000;
constexpr std::int32_t kBodySize = 64;
constexpr int kBufferSize = 64 << 10;

/// Times `receiveAll` while another thread sends the frames. It gives the sum of the bodies' sizes.
template <class Receive>
void MeasureReceiving(benchmark::State& state, TcpPeer& server, Receive receiveAll) {
    Bytes stream;
    for (int i = 0; i < kFrames; ++i) {
        AppendLittleEndian(stream, kBodySize);
        stream.insert(stream.end(), kBodySize, static_cast<std::uint8_t>(i));
    }
    for (auto _ : state) {
        // The stream is 100,000 frames of 4 + 64 bytes, 6,800,000 in all, which can exceed the
        // socket buffers; a send on the receiving thread could then block for good. The thread is
        // joined at the end of each iteration.
        const std::jthread sender([&] { server.Send(AsText(stream)); });
        if (receiveAll() != kFrames * kBodySize) state.SkipWithError("frames were lost");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void TcpReceive(benchmark::State& state) {
    TcpPeer server;
    const auto client = New<Networks::KxTcpNetwork>(0, kBufferSize);
    int frames = 0;
    std::size_t bytes = 0;
    client->ReceivePkgHandle = [&](CustomDataStruct::ByteArray& array) {
        const ByteSpan body = array.Data();
        benchmark::DoNotOptimize(body.front() + body.back());
        bytes += body.size();
        ++frames;
    };
    client->SetHostPort("127.0.0.1", server.Port());
    client->Connect();
    server.Accept();
    MeasureReceiving(state, server, [&] {
        // Both counts start anew in each iteration, frames here and bytes through the exchange.
        for (frames = 0; frames < kFrames; std::this_thread::yield()) client->UpdateNetwork();
        return std::exchange(bytes, 0);
    });
}
BENCHMARK(TcpReceive)->UseRealTime()->Unit(benchmark::kMillisecond);

void TcpReceiveBaseline(benchmark::State& state) {
    TcpPeer server;
    const Descriptor client = server.ConnectPlainClient();
    Bytes buffer(kBufferSize);
    Bytes body;
    MeasureReceiving(state, server, [&] {
        std::size_t bytes = 0;
        std::size_t filled = 0;
        for (int frames = 0; frames < kFrames;) {
            const ssize_t count = recv(client.Number(), buffer.data() + filled, buffer.size() - filled, 0);
            // A closed or failed connection leaves the sum short, which the caller reports as lost
            // frames.
            if (count <= 0) break;
            ByteSpan rest(buffer.data(), filled + count);
            for (; rest.size() >= 4 && rest.size() >= 4 + ReadLittleEndian<std::uint32_t>(rest); ++frames) {
                body.assign(rest.begin() + 4, rest.begin() + 4 + ReadLittleEndian<std::uint32_t>(rest));
                benchmark::DoNotOptimize(body.front() + body.back());
                bytes += body.size();
                rest = rest.subspan(4 + body.size());
            }
            filled = rest.size();
            // Moves an unfinished frame to the front, where the next recv continues it: a full
            // buffer of 65,536 bytes holds 963 frames and 52 bytes more. The ranges may overlap,
            // hence memmove.
            std::memmove(buffer.data(), rest.data(), filled);
        }
        return bytes;
    });
}
BENCHMARK(TcpReceiveBaseline)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

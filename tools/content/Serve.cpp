/*
 * Binds an HTTP server to loopback, then opens the voice relay, prints both addresses and blocks
 * accepting connections. Printing comes after both have succeeded, so whoever reads the two lines
 * never sees an address that was refused.
 */
#include "content/Serve.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

#include <httplib.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/voice/VoiceRelay.h"

namespace Content {
namespace {

using namespace Vessa;

constexpr const char* kLoopback = "127.0.0.1";
/// A kept-alive connection holds a thread, and each updating device has ten.
constexpr std::size_t kThreads = 64;

/// The library's default would let two servers share one port.
void ReuseAddressOnly(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

[[noreturn]] void RefusePort(int port, std::string_view reason) {
    const std::string why = reason.empty() ? "" : Format(": {0}", reason);
    throw Error(Format("cannot listen on port {0}{1}; --port 0 picks a free one", port, why));
}

}  // namespace

void Serve(const std::string& folder, int port) {
    httplib::Server server;
    if (!server.set_mount_point("/", folder)) throw Error(Format("there is no folder {0}", folder));
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server.set_socket_options(&ReuseAddressOnly);
    server.set_tcp_nodelay(true);

    // Cleared so that a code left by an earlier call is not given as the reason; if it is still 0
    // after a failure, the message names none.
    errno = 0;
    const int bound = port == 0 ? server.bind_to_any_port(kLoopback) : server.bind_to_port(kLoopback, port) ? port : -1;
    if (bound < 0) RefusePort(port, errno == 0 ? "" : std::generic_category().message(errno));
    // The relay takes the same number, for datagrams.
    std::optional<VoiceRelay> relay;
    try {
        // Passes the requested number, not `bound`: for port 0 the relay is given 0 too.
        relay.emplace(port);
    } catch (const Error& error) {
        RefusePort(port, error.what());
    }
    std::printf("http://%s:%d\nvoiceRelay=%s\n", kLoopback, bound, relay->Address().c_str());
    // Output to a pipe is buffered, and the next call blocks, so without this a waiting parent
    // process would not see the addresses.
    std::fflush(stdout);
    if (!server.listen_after_bind()) throw Error("the server stopped accepting connections");
}

}  // namespace Content

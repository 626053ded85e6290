/*
 * Runs an HTTP server inside the test process, answering from the routes, folders and faults that
 * a test sets. A request enters State::Handle on a server thread, is recorded, gets its handler
 * from Route, passes the tamper function and leaves through Send, which may hold it in
 * AwaitResume. The test changes the same State through the public methods, so one mutex guards
 * what both sides touch. Resume and the destructor wake held replies.
 */
#include "support/TestServer.h"

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/base/Text.h"
#include "engine/platform/Files.h"

using namespace Vessa;

struct TestServer::State {
    void Handle(const httplib::Request& raw, httplib::Response& response) {
        const std::size_t mark = raw.target.find('?');
        Request request{raw.method, raw.path, mark == raw.target.npos ? "" : raw.target.substr(mark + 1), {}, raw.body};
        // Names that differ only in case share one key, and the last value wins.
        for (const auto& [name, value] : raw.headers) request.headers[ToLower(name)] = value;

        // The handler and the tamper function are copied under the lock but run after its release,
        // so they may call On, Resume or Requests without deadlock.
        std::unique_lock lock(mutex);
        requests.push_back(request);
        const Handler handler = Route(request.path);
        const auto change = tamper;
        // Noted under the same lock as the recording, so once a test sees the request in Requests,
        // its Resume counts for this reply even if the reply is not waiting yet.
        const int round = resumeCount;
        lock.unlock();

        Reply reply = handler(request);
        if (change) change(request, reply);
        Send(std::move(reply), round, response);
    }

    Handler Route(const std::string& path) const {
        if (const auto route = routes.find(path); route != routes.end()) return route->second;
        // With prefix "/files" and folder "/tmp/a", "/files/x/y" becomes "/tmp/a/x/y". A folder
        // that lacks the file leaves the path to the next one.
        for (const auto& [prefix, folder] : folders) {
            if (!path.starts_with(prefix + "/")) continue;
            const std::string file = folder + path.substr(prefix.size());
            if (!Files::Exists(file)) continue;
            return [file](const Request&) { return Reply{.body = std::string(AsText(Files::Read(file)))}; };
        }
        return [](const Request&) { return Reply{.status = 404, .body = "not found"}; };
    }

    void Send(Reply reply, int round, httplib::Response& response) {
        constexpr const char* kContentType = "application/octet-stream";
        if (reply.fault == Fault::Silence) AwaitResume(round);
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (reply.fault == Fault::None || reply.fault == Fault::Silence) {
            response.set_content(reply.body, kContentType);
            return;
        }
        // The library calls this after Send has returned, so it keeps its own copy of the reply.
        // The full size is announced, yet of a 5-byte body 2 bytes go out first, and the other 3
        // only when a stall is resumed. A false result ends the connection.
        const auto sendInHalves = [=, this](std::size_t, std::size_t, httplib::DataSink& sink) {
            const std::size_t half = reply.body.size() / 2;
            sink.write(reply.body.data(), half);
            return reply.fault == Fault::Stall && AwaitResume(round) &&
                   sink.write(reply.body.data() + half, reply.body.size() - half);
        };
        response.set_content_provider(reply.body.size(), kContentType, sendInHalves);
    }

    /// False when the server is closing instead.
    bool AwaitResume(int round) {
        std::unique_lock lock(mutex);
        // Comparing counts keeps a Resume that came before this wait from being lost: with round 2
        // and a count of 3 there is no wait.
        resumed.wait(lock, [&] { return closing || resumeCount != round; });
        return !closing;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;

    std::mutex mutex;
    std::condition_variable resumed;
    int resumeCount = 0;
    bool closing = false;
    std::map<std::string, Handler> routes;
    std::vector<std::pair<std::string, std::string>> folders;
    std::function<void(const Request&, Reply&)> tamper;
    std::vector<Request> requests;
};

TestServer::TestServer() : state_(std::make_unique<State>()) {
    // Writing to a connection that the client has closed would otherwise end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    httplib::Server& server = state_->server;
    const auto handle = [this](const httplib::Request& raw, httplib::Response& response) {
        state_->Handle(raw, response);
    };
    server.Get(".*", handle).Post(".*", handle);
    // An idle connection would hold a thread of the server, and delay its end.
    server.set_keep_alive_max_count(1).set_tcp_nodelay(true);
    state_->port = server.bind_to_any_port("127.0.0.1");
    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

TestServer::~TestServer() {
    {
        // Held replies occupy server threads, so they must be released before the join, which
        // would otherwise wait for them.
        const std::lock_guard lock(state_->mutex);
        state_->closing = true;
    }
    state_->resumed.notify_all();
    state_->server.stop();
    state_->thread.join();
}

std::string TestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(state_->port) + path;
}

void TestServer::On(const std::string& path, Handler handler) {
    const std::lock_guard lock(state_->mutex);
    state_->routes[path] = std::move(handler);
}

void TestServer::On(const std::string& path, Reply reply) {
    On(path, [reply = std::move(reply)](const Request&) { return reply; });
}

void TestServer::ServeFolder(const std::string& folder, const std::string& prefix) {
    const std::lock_guard lock(state_->mutex);
    // Goes to the front, so the folder added last is searched first.
    state_->folders.emplace(state_->folders.begin(), prefix, folder);
}

void TestServer::Tamper(std::function<void(const Request&, Reply&)> tamper) {
    const std::lock_guard lock(state_->mutex);
    state_->tamper = std::move(tamper);
}

void TestServer::Resume() {
    const std::lock_guard lock(state_->mutex);
    ++state_->resumeCount;
    state_->resumed.notify_all();
}

std::vector<TestServer::Request> TestServer::Requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::vector<TestServer::Request> TestServer::Requests(const std::string& path) const {
    std::vector<Request> requests = Requests();
    std::erase_if(requests, [&](const Request& request) { return request.path != path; });
    return requests;
}

std::vector<std::string> TestServer::Paths() const {
    std::vector<std::string> paths;
    for (const Request& request : Requests()) paths.push_back(request.path);
    return paths;
}

void TestServer::ForgetRequests() {
    const std::lock_guard lock(state_->mutex);
    state_->requests.clear();
}

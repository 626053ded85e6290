#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// A real HTTP server on a free loopback port, for as long as this object lives. A path that nothing serves is a 404.
/// Routes may be changed at any time; handlers run on the server's threads.
class TestServer {
public:
    struct Request {
        std::string method;
        std::string path;
        /// Without the "?".
        std::string query;
        /// By lower-case name.
        std::map<std::string, std::string> headers;
        std::string body;
    };

    enum class Fault {
        None,
        /// Names the whole length, sends half the body and closes the connection.
        Truncate,
        /// Sends half the body and then nothing more.
        Stall,
        /// Takes the request and sends nothing.
        Silence,
    };

    struct Reply {
        int status = 200;
        std::string body = {};
        std::map<std::string, std::string> headers = {};
        Fault fault = Fault::None;
    };

    using Handler = std::function<Reply(const Request&)>;

    TestServer();
    ~TestServer();

    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path = {}) const;
    /// An address at which every connection is refused.
    static std::string DeadUrl(const std::string& path = {}) { return "http://127.0.0.1:1" + path; }

    /// Answers requests for exactly that path, in place of an earlier route and before any folder.
    void On(const std::string& path, Handler handler);
    void On(const std::string& path, Reply reply);
    void Serve(const std::string& path, std::string body) { On(path, Reply{.body = std::move(body)}); }
    /// Serves the files under `folder` at `prefix` + "/" + their relative path.
    void ServeFolder(const std::string& folder, const std::string& prefix = {});
    /// Lets `tamper` change each reply before it is sent; an empty one ends that.
    void Tamper(std::function<void(const Request&, Reply&)> tamper);
    /// Lets the replies that stall or keep silent at this moment go on to their end.
    void Resume();

    /// In order of arrival. A request is listed before it is answered.
    std::vector<Request> Requests() const;
    std::vector<Request> Requests(const std::string& path) const;
    std::vector<std::string> Paths() const;
    void ForgetRequests();

private:
    struct State;
    std::unique_ptr<State> state_;
};

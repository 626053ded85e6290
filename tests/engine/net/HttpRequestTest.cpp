/*
 * Runs real transfers against local servers and checks bodies, headers, failures, files,
 * certificates, proxies and redirects. Fetch starts a request and Finished runs the engine until
 * it is done, so what follows can read the result directly; tests that need a transfer still under
 * way call HttpRequest themselves. TestServer answers by path and can cut, stall or withhold a
 * reply on demand. Environment variables are set inside the tests just before the requests that
 * depend on them.
 */
#include <filesystem>

#include "engine/base/MainThread.h"
#include "engine/base/Text.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Files.h"
#include "support/TestCertificate.h"
#include "support/TestServer.h"
#include "support/TestSupport.h"

namespace {

using Fault = TestServer::Fault;

/// Serves a folder, given after the certificate and its key.
constexpr char kTlsServer[] = R"(
import functools, http.server, ssl, sys
tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
tls.load_cert_chain(*sys.argv[1:3])
server = http.server.HTTPServer(("127.0.0.1", 0), functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[3]))
server.socket = tls.wrap_socket(server.socket, server_side=True)
print(server.server_port, "listens", flush=True)
server.serve_forever()
)";

class HttpRequestThreadsTest : public EngineTest {
protected:
    static Ref<HttpRequest> Finished(const Ref<HttpRequest>& request) {
        // EXPECT is needed here, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
        return request;
    }
    static Ref<HttpRequest> Fetch(const std::string& url, const HttpOptions& options = {}) {
        return Finished(HttpRequest::Get(url, options));
    }

    TestServer server;
    // Long enough to exceed the small body limit used below, and even, so that half of it is an
    // exact share.
    const std::string large = std::string(300'000, 'x');
};

TEST_F(HttpRequestThreadsTest, APostCarriesItsBodyAndHeadersAndOutlivesItsCaller) {
    server.On("/echo", [](const TestServer::Request& request) { return TestServer::Reply{.body = request.body}; });
    // The length is given because a plain literal would end at the zero byte and leave only "a".
    const std::string body("a\0b", 3);
    std::string reply;
    // The returned reference is dropped at once, so the request has to keep itself alive until its
    // callback has run.
    HttpRequest::Post(server.Url("/echo?q=1"), body, "application/json", {.headers = {{"X-Mark", "7"}}})
        ->WhenDone([&](HttpRequest& request) { reply = request.Text(); });
    // An empty reply means that the callback has not run yet, which works only because the body
    // sent is not empty.
    ASSERT_TRUE(RunUntil([&] { return !reply.empty(); }));
    EXPECT_EQ(reply, body);
    // This is a copy that is not const because operator[] on its headers may insert. The names are
    // looked up in lower case although X-Mark was sent.
    TestServer::Request seen = server.Requests().at(0);
    EXPECT_EQ(seen.method + " " + seen.query + " " + seen.headers["content-type"] + " " + seen.headers["x-mark"],
              "POST q=1 application/json 7");
    // The line break would turn one header value into a second header, so the request must fail.
    EXPECT_TRUE(Fetch(server.Url("/echo"), {.headers = {{"X", "1\r\nY: 2"}}})->IsNetworkError());
}

TEST_F(HttpRequestThreadsTest, ABrokenDownloadIsAFailureAndLeavesTheOldFile) {
    server.On("/cut", TestServer::Reply{.body = large, .fault = Fault::Truncate});
    server.On("/stall", TestServer::Reply{.body = large, .fault = Fault::Stall});
    server.On("/silent", TestServer::Reply{.fault = Fault::Silence});
    server.Serve("/whole", large);
    // The old content lets the checks below see both a file overwritten too early and one deleted
    // on failure.
    const std::string file = folder.Write("cache/file", "old");

    EXPECT_TRUE(Fetch(server.Url("/cut"), {.saveTo = file})->IsNetworkError());
    // The two limits differ: this reply begins and then stops, while the silent one below exceeds
    // its total time.
    EXPECT_EQ(Fetch(server.Url("/stall"), {.stallTimeout = 0.1f, .saveTo = file})->ErrorText(), "request stalled");
    EXPECT_EQ(Fetch(server.Url("/silent"), {.timeout = 0.1f, .saveTo = file})->ErrorText(), "request timed out");
    // An error page from the server must not replace the file either, though its transfer went
    // well.
    EXPECT_TRUE(Fetch(server.Url("/missing"), {.saveTo = file})->IsHttpError());
    EXPECT_TRUE(Fetch(TestServer::DeadUrl(), {.saveTo = file})->IsNetworkError());
    EXPECT_EQ(Files::ReadText(file), "old");
    // One entry in the folder means that no partial download was left beside the old file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "cache"), {}), 1);

    // Without a file the part already received is dropped as well, so a caller cannot take it for
    // the whole.
    EXPECT_THAT(Fetch(server.Url("/cut"))->Body(), IsEmpty());
    EXPECT_EQ(Fetch(server.Url("/whole"), {.maxBodySize = 1000})->ErrorText(), "the reply is too long");
    EXPECT_TRUE(Fetch(server.Url("/whole"), {.saveTo = file})->Succeeded());
    EXPECT_EQ(Files::ReadText(file), large);
}

TEST_F(HttpRequestThreadsTest, ProgressShowsAndAnAbortEndsTheTransfer) {
    server.On("/stall", TestServer::Reply{.body = large, .fault = Fault::Stall});
    const auto kept = HttpRequest::Get(server.Url("/stall"));
    const auto aborted = HttpRequest::Get(server.Url("/stall"));
    // The stalled server has sent half the body. 150,000 of 300,000 is exactly 0.5 as a float, so
    // comparing for equality is sound.
    ASSERT_TRUE(RunUntil([&] { return kept->Progress() == 0.5f && aborted->Progress() == 0.5f; }));
    aborted->Abort();
    // Nothing runs between the abort and this check, so Abort itself must finish the request.
    EXPECT_TRUE(aborted->IsDone() && aborted->IsNetworkError());

    server.Resume();
    // The other transfer to the same address completes in full, so the abort touched only its own.
    EXPECT_EQ(Finished(kept)->Text(), large);
    EXPECT_EQ(kept->Progress(), 1);
    // The aborted transfer may outlast its request for a while, hence the wait until none is under
    // way.
    EXPECT_TRUE(RunUntil([] { return !InFlight::Any(); }));
}

TEST_F(HttpRequestThreadsTest, OnlyATrustedCertificateForTheRightHostIsAccepted) {
    folder.Write("site/page", "private");
    const auto own = MakeCertificate(folder, "own", "IP:127.0.0.1");
    // The script binds to port 0, which lets the system pick a free one, and prints "<port>
    // listens" once TLS is set up. Waiting for that word avoids connecting too early, and the
    // first word gives the port.
    ChildProcess secure({"python3", "-c", kTlsServer, own[0], own[1], folder / "site"});
    ASSERT_TRUE(secure.WaitForOutput("listens")) << secure.Log();
    const std::string place = ":" + Split(secure.Output(), ' ').front() + "/page";

    // A value inherited from the environment must not decide the first result.
    unsetenv("SSL_CERT_FILE");
    EXPECT_THAT(Fetch("https://127.0.0.1" + place)->ErrorText(), HasSubstr("certificate"));
    setenv("SSL_CERT_FILE", own[0].c_str(), 1);
    EXPECT_EQ(Fetch("https://127.0.0.1" + place)->Text(), "private");
    EXPECT_THAT(Fetch("https://localhost" + place)->ErrorText(), HasSubstr("certificate"));
}

TEST_F(HttpRequestThreadsTest, TheSystemsProxyIsUsedButNotForThisMachine) {
    TestServer proxy;
    server.Serve("/page", "direct");
    setenv("http_proxy", proxy.Url().c_str(), 1);
    setenv("no_proxy", "", 1);
    EXPECT_EQ(Fetch(server.Url("/page"))->Text(), "direct");
    // Names under .invalid never resolve, so this request can only get anywhere through the proxy.
    // The single request counted there also shows that the one before went direct.
    Fetch("http://content.invalid/page");
    EXPECT_THAT(proxy.Requests(), SizeIs(1));
}

TEST_F(HttpRequestThreadsTest, LocalFilesAreReadOnlyWhereAllowedAndNeverThroughARedirect) {
    // The percent sign and the space stand unescaped in the addresses below, so the path has to be
    // taken literally.
    const std::string file = folder.Write("assets/100% a.txt", "secret");
    const std::string zip = folder / "app.apk";
    const std::string pack = "import sys, zipfile; zipfile.ZipFile(sys.argv[1], 'w', 8).writestr('assets/a', 'secret')";
    ASSERT_EQ(ChildProcess({"python3", "-c", pack, zip}).Wait(), 0);

    for (const std::string& url : {file, "file://" + file, "jar:file://" + zip + "!/assets/a"}) {
        EXPECT_EQ(Fetch(url, {.allowLocalFiles = true})->Text(), "secret") << url;
        EXPECT_TRUE(Fetch(url)->IsNetworkError()) << url;
        // A missing file or archive entry must be an error and not an empty success.
        EXPECT_TRUE(Fetch(url + "x", {.allowLocalFiles = true})->IsNetworkError()) << url;
    }
    server.On("/out",
              TestServer::Reply{.status = 302, .headers = {{"Location", "file://" + folder.Write("plain", "secret")}}});
    server.On("/in", TestServer::Reply{.status = 302, .headers = {{"Location", "/here"}}});
    server.Serve("/here", "public");
    // Permission for local files covers the address that the caller gave, not one that a server
    // supplies.
    EXPECT_TRUE(Fetch(server.Url("/out"), {.allowLocalFiles = true})->IsNetworkError());
    EXPECT_EQ(Fetch(server.Url("/in"))->Text(), "public");
    for (const char* url : {"", "127.0.0.1/x", "ftp://127.0.0.1/x", "http://"})
        EXPECT_FALSE(HttpRequest::IsWebAddress(url)) << url;
}

}  // namespace

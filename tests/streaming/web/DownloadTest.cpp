/*
 * Runs downloads against a server on this machine and steps the frames itself, so that a test
 * decides how much game time passes while a transfer is under way. A test sets up replies or
 * files, starts a request or queues a package, and runs frames until the work is over. It then
 * looks at the error text, the local file, the callbacks or the scene object. Requests can be
 * asked whether they are done; the queue and the picture loaders are waited for with Settle, which
 * watches the count of work in flight instead.
 */
#include <thread>

#include "core/settings/StaticHelper.h"
#include "engine/assets/AssetBundle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/video/VideoPlayer.h"
#include "streaming/StreamingTest.h"
#include "streaming/downloads/AsyncDownSingleton.h"
#include "streaming/downloads/AsyncLoadRawImageSingleton.h"
#include "streaming/web/WebComponent.h"
#include "support/TcpPeer.h"
#include "support/TestServer.h"

namespace {

using Tessel::WebHttp;
using Fault = TestServer::Fault;

std::string Png(int width, int height) {
    return std::string(AsText(Picture::Filled(width, height, TextureFormat::RGBA32, 255).EncodePng()));
}

class DownloadThreads : public StreamingTest {
protected:
    // The same name serves as path on the server and as file name below folderPath, so a test can
    // set up or check either side by name alone.
    Ref<AsyncHttpPackage> Package(const std::string& name, int kind) {
        return New<AsyncHttpPackage>(server.Url("/" + name), StaticHelper::folderPath() + name, kind,
                                     [this, name](const std::string&) { arrived.push_back(name); });
    }
    /// Until no transfer or decoding is left, and their sequences have seen that.
    static void Settle() {
        // One round is not enough: the two frames in which a sequence sees its transfer end may
        // also start new work, such as a decoding or the next package in the queue, and the next
        // round waits for that.
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(RunUntil([] { return !InFlight::Any(); }));
            RunFrames(2);
        }
    }

    TestServer server;
    // Names in the order of their callbacks; a package that fails or is dropped leaves no entry.
    std::vector<std::string> arrived;
};

TEST_F(DownloadThreads, EachWayOfFailingHasItsErrorTextAndItsCause) {
    server.Serve("/ok", "body");
    server.Serve("/empty", "");
    server.On("/partial", TestServer::Reply{.status = 206, .body = "part"});
    server.On("/cut", TestServer::Reply{.body = "half of it", .fault = Fault::Truncate});
    // 1 << 20 makes a single header of 1,048,576 characters. Status and body of that reply are
    // good, so the header alone makes it fail.
    constexpr std::size_t kHugeHeader = 1 << 20;
    server.On("/huge", TestServer::Reply{.body = "body", .headers = {{"X-Huge", std::string(kHugeHeader, 'x')}}});
    TcpPeer peer;
    // The reply is written by hand because its chunk size "zz" is no hexadecimal number. It needs
    // its own thread, since the test's thread has to keep running frames while the peer waits for
    // the request.
    std::thread badChunks([&] {
        peer.Accept();
        peer.ReceiveThrough("\r\n\r\n");
        peer.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nbody\r\n");
        peer.EndSending();
        peer.Receive(1);
    });
    // The error is compared whole, while failure is only the start of the longer text, whose end
    // may vary.
    const struct {
        std::string url;
        std::string error;
        std::string failure;
    } cases[] = {
        {server.Url("/ok"), "", ""},
        {server.Url("/empty"), "bytes len is zero", "bytes len is zero"},
        {server.Url("/none"), "isHttpError", "isHttpError: HTTP status 404"},
        {server.Url("/partial"), "206", "206"},
        {server.Url("/cut"), "isNetworkError", "isNetworkError: transfer closed"},
        {server.Url("/huge"), "isNetworkError", "isNetworkError: Out of memory while reading the reply's header"},
        {Format("http://127.0.0.1:{0}/chunks", peer.Port()), "isNetworkError",
         "isNetworkError: Illegal or missing hexadecimal sequence in chunked-encoding"},
        {TestServer::DeadUrl(), "isNetworkError", "isNetworkError: Failed to connect"}};
    for (const auto& [url, error, failure] : cases) {
        const auto request = WebHttp::Create(url);
        ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
        EXPECT_EQ(request->error, error) << url;
        EXPECT_THAT(request->Failure(), testing::StartsWith(failure)) << url;
        // Some failing replies carry "body" too, after the huge header or the bad chunk size, and
        // it must not come through as text.
        EXPECT_EQ(request->text() == "body", error.empty());
    }
    badChunks.join();
}

TEST_F(DownloadThreads, AnAddressThatIsNoWebAddressIsNotSentAndTimesOutInGameTime) {
    const std::string address = "file://" + folder.Write("secret", "text");
    const auto request = WebHttp::Create(address);
    // The limit lies between 29 and 31 seconds of game time. The 100 frames at scale 0 would add
    // 25 seconds if the request counted real time, and it would be over before the check.
    RunSeconds(29, 0.25f);
    Time::SetScale(0);
    RunFrames(100, 0.25f);
    EXPECT_FALSE(request->IsDone());
    Time::SetScale(1);
    RunSeconds(2, 0.25f);
    EXPECT_EQ(request->error, "time out!!");
    EXPECT_THAT(request->bytes, IsEmpty());
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr(Format("It is no http or https address: \"{0}\"", address))));
}

TEST_F(DownloadThreads, ProgressPushesTheTimeOutBack) {
    server.On("/slow", TestServer::Reply{.body = std::string(1000, 'x'), .fault = Fault::Stall});
    const auto request = WebHttp::Create(server.Url("/slow"));
    request->progressTimeOut = 100;
    ASSERT_TRUE(RunUntil([&] { return request->progress > 0; }));
    // 90 seconds is far beyond the 30 or so that a request without progress gets, so it lives on
    // progressTimeOut here. The 11 that follow make 101, just past the 100 allowed.
    RunSeconds(90, 0.25f);
    EXPECT_FALSE(request->IsDone());
    RunSeconds(11, 0.25f);
    EXPECT_EQ(request->error, "time out!!");
    // The stalled reply stops halfway, after 500 of its 1000 bytes.
    EXPECT_EQ(request->Failure(), "time out!!: 500 bytes had come when its time ran out");
}

TEST_F(DownloadThreads, ThePumpStartsOrRetiresOneRequestAFrame) {
    BundleWriter bundle;
    bundle.Add("a.txt", ToBytes("A"));
    server.Serve("/bundle", std::string(AsText(bundle.Finish())));
    const auto first = WebHttp::Create("no address");
    const auto second = WebHttp::Create("no address");
    RunFrames(1);
    EXPECT_TRUE(first->isStart && !second->isStart);
    while (!first->IsDone()) RunFrames(1, 0.25f);
    // Both were created before the first frame, but the second started later and so must outlive
    // the first.
    EXPECT_FALSE(second->IsDone());

    const auto third = Tessel::WebBundle::Create(server.Url("/bundle"));
    ASSERT_TRUE(RunUntil([&] { return third->IsDone(); }));
    EXPECT_TRUE(third->assetbundle()->Contains("a.txt"));
    EXPECT_FALSE(Tessel::WebComponent::GetInstance().IsEnabled());
}

TEST_F(DownloadThreads, ARecycledRequestIsHandedOutAgainOnlyOnceThePumpHasRetiredIt) {
    server.Serve("/ok", "body");
    Tessel::WebComponent::recycle = true;
    const auto given = WebHttp::Create("no address");
    given->saveFileName = "given";
    RunFrames(1);
    // The request has started and its time is still running, so disposing of it must not free it
    // for the next caller yet.
    given->Dispose();
    const auto meanwhile = WebHttp::Create(server.Url("/ok"));
    EXPECT_NE(meanwhile, given);
    ASSERT_TRUE(RunUntil([&] { return meanwhile->IsDone(); }));
    // Takes the disposed request past its time-out, which is when the pump lets go of it.
    RunSeconds(31, 0.25f);
    ASSERT_EQ(given->error, "time out!!");

    const auto reused = WebHttp::Create(server.Url("/ok"));
    EXPECT_EQ(reused, given);
    EXPECT_TRUE(reused->error.empty() && reused->saveFileName.empty() && !reused->isStart);
    // A recycled request gets a fresh number like a new one, so the number tells two uses of one
    // object apart.
    EXPECT_EQ(reused->idIndex, meanwhile->idIndex + 1);
    ASSERT_TRUE(RunUntil([&] { return reused->IsDone(); }));
    EXPECT_EQ(reused->text(), "body");
    reused->Dispose();
    // A second disposal must not put the object into the pool twice, or two later callers would
    // share one request.
    reused->Dispose();
    EXPECT_EQ(WebHttp::pool.size(), 1);
}

TEST_F(DownloadThreads, TheQueueServesOneAFrameAndTrustsAFileThatExists) {
    for (const char* name : {"one", "two"}) folder.Write(std::string("data/files/tmptextrue/") + name, "old");
    server.Serve("/one", "new");
    const auto one = Package("one", AsyncHttpPackage::kData);
    // The repeated "one" calls back once. "two" has a kind that is none of the named ones, yet
    // arrives because its file exists. "three" is of kind kFile and is neither fetched nor
    // reported.
    for (const auto& package : {one, one, Package("two", 9), Package("three", AsyncHttpPackage::kFile)}) {
        AsyncDownSingleton::Instance().EnterLoadingQueue(package);
    }
    RunFrames(1);
    EXPECT_THAT(arrived, ElementsAre("one"));
    Settle();
    EXPECT_THAT(arrived, ElementsAre("one", "two"));
    EXPECT_THAT(server.Paths(), IsEmpty());

    // Run directly, the download does not stop at the existing file but replaces "old" with "new".
    RunToEnd(AsyncDownSingleton::AsyncDownFile(one));
    EXPECT_EQ(Files::ReadText(one->LocalFolder), "new");
}

// The queue takes an existing file for a finished one, so an error page or half a body under the
// final name would never be fetched again.
TEST_F(DownloadThreads, OnlyAWholeDownloadAppearsUnderItsName) {
    const TestServer::Reply broken[] = {{.status = 500, .body = "error page"},
                                        {.body = "half of it", .fault = Fault::Truncate}};
    for (const int kind : {AsyncHttpPackage::kData, AsyncHttpPackage::kVideo}) {
        const std::string name = Format("file{0}", kind);
        const auto package = Package(name, kind);
        for (const TestServer::Reply& reply : broken) {
            server.On("/" + name, reply);
            // The same package is queued again after each failure, so a failed one must not go on
            // counting as queued.
            AsyncDownSingleton::Instance().EnterLoadingQueue(package);
            Settle();
            EXPECT_FALSE(Files::Exists(package->LocalFolder));
        }
        server.Serve("/" + name, "whole");
        AsyncDownSingleton::Instance().EnterLoadingQueue(package);
        Settle();
        EXPECT_EQ(Files::ReadText(package->LocalFolder), "whole");
    }
    EXPECT_THAT(arrived, ElementsAre("file1", "file2"));
}

TEST_F(DownloadThreads, AHeadPictureWithAnErrorStatusIsNotShown) {
    const auto image = SceneObject::Create()->AddComponent<Image>();
    // 404 comes first, as a picture once shown would hide the difference. Both replies hold the
    // same valid picture, so only the status can keep it off.
    for (const int status : {404, 200}) {
        server.On("/head", TestServer::Reply{.status = status, .body = Png(8, 4)});
        AsyncDownSingleton::Instance().DownHeadSprite(image->Owner(), server.Url("/head"));
        Settle();
        EXPECT_EQ(!!image->GetSprite(), status == 200);
    }
    EXPECT_EQ(image->GetSprite()->GetRect().width, 8);
}

TEST_F(DownloadThreads, ALocalPictureSizesItsQuadAndAnythingElseLeavesItAlone) {
    auto& loader = AsyncLoadRawImageSingleton::Instacne();
    const auto renderer = SceneObject::Create()->AddComponent<MeshRenderer>();
    const auto show = [&](auto load, const std::string& path) {
        (loader.*load)(renderer->Owner(), path);
        Settle();
        return renderer->GetTransform().LocalScale();
    };
    const auto sized = &AsyncLoadRawImageSingleton::LoadQuadImage1;
    // The longer side becomes 1 and the other its share of it: 20 by 10 gives a z of 10 / 20 =
    // 0.5, and 10 by 20 gives an x of 0.5.
    EXPECT_THAT(show(sized, folder.Write("wide", Png(20, 10))), IsAt(1, 1, 0.5f));
    EXPECT_THAT(show(sized, folder.Write("tall", Png(10, 20))), IsAt(0.5f, 1, 1));
    // Sized by its sides, a square would get 1, 1, 1. With LoadQuadImage2 the quad has to stand at
    // the 0.5 that the tall picture left.
    EXPECT_THAT(show(&AsyncLoadRawImageSingleton::LoadQuadImage2, folder.Write("square", Png(7, 7))), IsAt(0.5f, 1, 1));
    show(sized, folder.Write("rubbish", "no picture"));
    show(sized, folder / "missing");
    // Width 7 is the square's: neither the unreadable file nor the missing one may replace the
    // last good texture.
    EXPECT_EQ(renderer->SharedMaterial()->MainTexture()->Width(), 7);
    EXPECT_THAT(log.lines, Contains(testing::StartsWith("webRequest.error")));

    loader.LoadQuadImage1(renderer->Owner(), folder / "wide");
    // The quad goes while its picture is still loading, and the loader has to finish without an
    // error.
    DestroyImmediate(renderer->Owner());
    Settle();
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(DownloadThreads, OnlyAReadableVideoGetsAPlayer) {
    const auto quad = SceneObject::Create();
    // The missing file has to come first, because the player that the second call adds would stay
    // on the quad.
    AsyncLoadRawImageSingleton::Instacne().LoadQuadVoide(quad, folder / "clip.mp4");
    RunFrames(2);
    EXPECT_FALSE(quad->GetComponent<VideoPlayer>());
    // A single "x" is no video, so the file's presence is enough to get a player and its content
    // is not checked at this point.
    AsyncLoadRawImageSingleton::Instacne().LoadQuadVoide(quad, folder.Write("clip.mp4", "x"));
    RunFrames(2);
    EXPECT_EQ(quad->GetComponent<VideoPlayer>()->Url(), folder / "clip.mp4");
}

}  // namespace

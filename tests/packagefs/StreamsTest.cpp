/*
 * Covers the streams below the packages: windows into a file, the pool that lends streams and
 * takes them back, the worker that opens them ahead, and the pools for buffers and objects. Pool,
 * settings and counters are shared, so tests change limits directly and compare exact counts. The
 * threaded tests wait by running frames until a condition holds, since the worker delivers in its
 * own time.
 */
#include <numeric>

#include "packagefs/PackageTypes.h"
#include "packagefs/TestContent.h"
#include "packagefs/runtime/CacheFactory.h"
#include "packagefs/runtime/RuntimeMemory.h"
#include "packagefs/streams/ByteBuffer.h"
#include "packagefs/streams/BytePool.h"
#include "packagefs/streams/StreamPoolThread.h"

using namespace Tessel;

namespace {

class StreamsTest : public EngineTest {
protected:
    StreamsTest() { RegisterPackageTypes(); }

    // The cast is unchecked, so only streams backed by a FileStream may be passed.
    static bool IsOpen(const StreamPtr& stream) { return static_cast<FileStream&>(*stream).IsOpen(); }

    StreamPool& pool = StreamPool::Instance();
    const std::string path = folder.Write("file", "0123456789");
};

using StreamsThreadsTest = StreamsTest;

TEST_F(StreamsTest, AWindowNeverReadsOutsideItself) {
    BundleStream window(path);
    EXPECT_EQ(TesselConfig::BundleStreamCount, 1);
    Bytes buffer(20);
    window.SetBaseOffset(2, 5);
    EXPECT_EQ(window.Read(buffer), 5);
    EXPECT_EQ(AsText(buffer).substr(0, 5), "23456");
    EXPECT_EQ(window.Read(buffer), 0);
    EXPECT_EQ(window.Seek(-2, SeekOrigin::End), 3);
    EXPECT_NE(ErrorOf([&] { window.Seek(-1); }), "");

    // A length of 0 means up to the end of the file: from offset 6 that leaves "6789".
    window.SetBaseOffset(6, 0);
    EXPECT_EQ(window.Read(buffer), 4);
    window.Close();
    window.Close();
    EXPECT_EQ(TesselConfig::BundleStreamCount, 0);
    EXPECT_NE(ErrorOf([&] { window.Read(buffer); }), "");
}

TEST_F(StreamsTest, ReadsIntoACallersArrayStayInsideTheArrayAndTheWindow) {
    BundleStream window(path);
    window.SetBaseOffset(2, 5);
    Bytes buffer(8, '.');
    EXPECT_EQ(window.ReadToBytes(buffer, 3, 4), 4);
    EXPECT_EQ(AsText(buffer), "...2345.");
    // With a single number it is a count and not a place: three bytes are asked for, only "6" is
    // left in the window, and it goes to the front of the array.
    EXPECT_EQ(window.ReadToBytes(buffer, 3), 1);
    EXPECT_EQ(AsText(buffer), "6..2345.");
    for (const auto& [pos, count] : {std::pair(-1, 1), {0, -1}, {5, 4}}) {
        EXPECT_NE(ErrorOf([&, pos = pos, count = count] { window.ReadToBytes(buffer, pos, count); }), "") << pos;
    }

    window.SetPosition(1);
    EXPECT_EQ(AsText(window.ReadBytes(2)), "34");
    EXPECT_EQ(AsText(window.ReadBytes(9)), "56");
    window.SetPosition(0);
    EXPECT_EQ(AsText(window.ReadBytes()), "23456");
}

TEST_F(StreamsTest, UnalignedReadsUnscrambleAndTouchOnlyWhatTheyRead) {
    Bytes plain(100);
    std::iota(plain.begin(), plain.end(), 0);
    Bytes stored = plain;
    Encode(stored, DataKey(kCreateTime));
    stored.insert(stored.begin(), 3, 0);
    BundleEncodeStream window(StreamPtr(std::make_shared<MemoryStream>(stored)));
    window.SetBaseOffset(3, 100);
    window.SetCode(DataKey(kCreateTime));

    // Steps of 7 give fifteen starting points, each with another remainder modulo 16, the length
    // after which the scrambling repeats. The three bytes in front keep window and stream
    // positions apart, so a key index taken from the stream position would show.
    for (int position = 0; position < 100; position += 7) {
        // The filler catches stray writes: at position 98 only two bytes are left, so indexes 5
        // and 6 change and the other 118 must stay 0xEE.
        Bytes buffer(120, 0xEE), expected = buffer;
        std::copy(plain.begin() + position, plain.end(), expected.begin() + 5);
        window.SetPosition(position);
        window.Read(std::span(buffer).subspan(5));
        EXPECT_EQ(buffer, expected) << position;
    }
}

TEST_F(StreamsTest, ALooseBundleIsScrambledOnDiskOnly) {
    FileSystem::CreateBundle(path)->Write(AsBytes("\x5A\x5B"));
    EXPECT_EQ(Files::Read(path), (Bytes{0, 1}));
    EXPECT_EQ(AsText(ReadWhole(*FileSystem::GetBundleStream(path))), "\x5A\x5B");
}

TEST_F(StreamsTest, ThePoolKeepsOnlyAsManyIdleStreamsAsItMay) {
    TesselConfig::streamCacheNum = 1;
    const StreamPtr first = pool.Open(path), second = pool.Open(path), foreign = StreamPool::OpenStream(path);
    // The foreign stream comes first, while there is still room, so it is closed for not being the
    // pool's own. Then `first` takes the only place and `second` is closed.
    for (const StreamPtr& stream : {foreign, first, second}) pool.Recycle(stream);
    EXPECT_FALSE(IsOpen(foreign) || IsOpen(second));
    EXPECT_EQ(pool.Open(path), first);

    TesselConfig::recycle = false;
    pool.Recycle(first);
    EXPECT_FALSE(IsOpen(first) || pool.ExistCache(path));
}

TEST_F(StreamsTest, AStreamOfAReplacedFileIsNotLentAgain) {
    const StreamPtr old = pool.Open(path);
    pool.Release(false);
    Files::Replace(path, "new");
    const StreamPtr lent = pool.Open(path);
    // A release leaves streams on loan open. Once the old one comes back, it must not be lent for
    // the new file.
    EXPECT_TRUE(IsOpen(old));
    pool.Recycle(old);
    EXPECT_EQ(AsText(ReadWhole(*pool.Open(path))), "new");

    EXPECT_NE(ErrorOf([&] { pool.Create(folder / "missing/file"); }), "");
    EXPECT_FALSE(IsOpen(lent));
}

TEST_F(StreamsThreadsTest, TheWorkerDeliversWholeBatchesAndOutlivesAMissingFile) {
    const auto cache = StreamPoolThread::Start();
    cache->SetCache(path, 12);
    cache->SetCache(folder / "missing", 1000);
    ASSERT_TRUE(RunUntil([&] { return !cache->Active(); }));
    RunFrames(1);
    EXPECT_FALSE(TickManager::Instance().IsEnabled());

    int ready = 0;
    for (; cache->ExistCache(path); ++ready) cache->GetStream(path);
    // Twelve were asked for and fifteen are there, as the worker hands over whole batches. With
    // none left, GetStream still delivers one.
    EXPECT_EQ(ready, 15);
    EXPECT_EQ(cache->GetStream(path)->Length(), 10);
}

TEST_F(StreamsThreadsTest, BundlesLoadWhileTheWorkerRunsAndAfterItIsStopped) {
    MountContent(folder, {{"a.txt", "a"}});
    const std::string md5 = FileSystem::Instance().GetMd5("a_txt.assetbundle");
    pool.Release(false);
    TesselConfig::streamInitNum = 500;
    FileSystem::Start();
    EXPECT_FALSE(FileSystem::ExistStreamCache(md5));
    ASSERT_TRUE(RunUntil([&] { return FileSystem::ExistStreamCache(md5); }));

    std::vector<Ref<AssetBundle>> bundles;
    // Each try loads one more bundle and the first that fails ends the wait, so a true `back()`
    // means that all 40 loaded.
    ASSERT_TRUE(
        RunUntil([&] { return !bundles.emplace_back(FileSystem::LoadAssetBundle(md5)) || bundles.size() == 40; }));
    EXPECT_TRUE(bundles.back());
    pool.Release(true);
    RunFrames(2);
    EXPECT_FALSE(TickManager::Instance().IsEnabled());
    EXPECT_TRUE(FileSystem::LoadAssetBundle(md5));
}

TEST_F(StreamsThreadsTest, ScriptsTuneTheLibraryAndWatchTheirHeap) {
    EXPECT_EQ(Lua(R"(local config = V.Tessel.TesselConfig
        config.OnActionConfig = function() config.tickLoadCount = config.tickLoadCount + 1 end
        config.SettingWithConfig()
        config.GC = false
        config.WatchGC = true
        junk = {}
        for i = 1, 30000 do junk[i] = {} end
        junk = nil
        return config.tickLoadCount .. tostring(collectgarbage("isrunning")))")
                  .AsText(),
              "201false");
    RuntimeGarbage& garbage = RuntimeGarbage::Instance();
    EXPECT_FALSE(garbage.GCMode || garbage.IsEnable);
    // Switching the collector through LuaState has to show here, so both flags follow the
    // collector itself and not the last write to the config.
    LuaState::SetCollectorRunning(true);
    EXPECT_TRUE(garbage.GCMode && garbage.IsEnable);
    EXPECT_TRUE(RunUntil([&] { return testing::Value(log.lines, Contains(HasSubstr("cur mono:"))); }));

    const float before = RuntimeMemory::TotalMono();
    Lua("V.Tessel.TesselConfig.WatchGC = false; for i = 1, 2 do V.Tessel.TesselConfig.GCTime = 60000000000 end");
    EXPECT_LT(RuntimeMemory::TotalMono(), before - 1);
}

TEST_F(StreamsTest, PoolsGiveBackTheOldestThatFits) {
    using Factory = CacheFactory<int>;
    Factory::Array array = Factory::NewArray(2);
    array[0] = std::make_unique<int>(1);
    array[1] = std::make_unique<int>(2);
    const auto* storage = array.data();
    // With true the elements go into the pool for single objects as well, while the array keeps
    // its storage for the next request of the same length.
    Factory::RecycleArray(std::move(array), true);
    EXPECT_THAT((std::vector{*Factory::New(), *Factory::New(), *Factory::New()}), ElementsAre(1, 2, 0));
    EXPECT_NE(Factory::NewArray(3).data(), storage);
    EXPECT_EQ(Factory::NewArray(2).data(), storage);

    BytePool bytes;
    for (const int size : {256, 512, 1024}) bytes.Recycle(Bytes(size));
    EXPECT_EQ(bytes.GetByte(300).size(), 512);
    EXPECT_EQ(bytes.GetByte(300).size(), 1024);
    // Up to the limit of 100 the callers share one buffer, whatever size they ask for; 101 gets an
    // array of its own.
    EXPECT_EQ(bytes.GetByteTemp(5, 100), bytes.GetByteTemp(100, 100));
    EXPECT_EQ(bytes.GetByteTemp(101, 100)->size(), 101);

    const std::shared_ptr<Bytes> shared = ByteBuffer::GetCacheBuffer(4096);
    EXPECT_EQ(shared->data(), ByteBuffer::GetCacheBuffer().data());
    EXPECT_EQ(ByteBuffer::GetCacheBuffer(1), shared);
    EXPECT_EQ(ByteBuffer::GetCacheBuffer(4097)->size(), 4097);
}

}  // namespace

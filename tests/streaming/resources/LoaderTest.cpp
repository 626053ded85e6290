/*
 * Drives the resource service on real packages, from queued request to delivery and back to an
 * empty cache. A request waits in the loader's queue, is taken in a tick, may wait for bundles or
 * for instantiation, and reaches its callback in a later frame; a cancelled one arrives there too,
 * without an object. Counters, hooks and limits are static, so tests set them, run frames and
 * compare exact counts. The random runs mix loads, cancellations and cleanups, and end by checking
 * that nothing is still held.
 */
#include <random>

#include "engine/platform/LowMemory.h"
#include "packagefs/manifest/TesselManifest.h"
#include "packagefs/paths/Config.h"
#include "streaming/StreamingTest.h"
#include "streaming/loader/DatabaseManager.h"
#include "streaming/loader/ResourceCache.h"
#include "streaming/resources/ResLoad.h"
#include "streaming/resources/TesselManager.h"

namespace {

using namespace Tessel;
using Resources = ResourceManager;
using enum AsyncPriority;

class Owner : public Component {};

class LoaderThreads : public StreamingTest {
protected:
    struct Delivery {
        int id;
        Ref<Object> object;
        LoadCallBackType kind;
    };

    void SetUp() override {
        Start({{"a.txt", "A"},
               {"b.txt", "B"},
               {"c.txt", "C"},
               {"knob.prefab", "{}"},
               {"door.prefab", R"({"children": [{"name": "Knob", "from": "@knob.prefab"}]})"}});
        idleStreams = TesselConfig::BundleStreamCount;
        // Requests with a callback of their own do not arrive here, so `delivered` counts just the
        // others.
        Resources::loadCallBack = [this](int id, const Ref<Object>& object, int kind) {
            delivered.push_back({id, object, static_cast<LoadCallBackType>(kind)});
        };
    }
    void TearDown() override {
        StreamingTest::TearDown();
        // The hook is static and holds `this`, so it must not outlive the fixture.
        Resources::loadCallBack = nullptr;
    }

    static int Queue(std::string_view path, AsyncPriority priority = Async, int count = 1) {
        int id = kNoRequest;
        while (count-- > 0) id = Resources::AsyncLoadAsset(path, TypeOf<Object>(), priority);
        return id;
    }
    static int Waiting() { return TesselManager::Instance().GetLoader()->WaitingCount(); }
    static TesselManifest& Manifest() { return dynamic_cast<TesselManifest&>(DatabaseManager::manifest()); }
    bool Deliver(std::size_t count) {
        return RunUntil([&] { return delivered.size() >= count; });
    }
    std::vector<std::size_t> DeliveriesPerFrame(int frames) {
        std::vector<std::size_t> counts;
        while (frames-- > 0) {
            const std::size_t before = delivered.size();
            RunFrames(1);
            counts.push_back(delivered.size() - before);
        }
        return counts;
    }
    void ExpectOnlyBundles(int count) const {
        EXPECT_EQ(AssetTessel::Count, 0);
        EXPECT_EQ(Resources::assetCount(), 0);
        EXPECT_EQ(BundleReference::Count, count);
        EXPECT_EQ(AssetBundle::LoadedCount(), count);
        // Each loaded bundle keeps one stream open, on top of those the mount left.
        EXPECT_EQ(TesselConfig::BundleStreamCount, idleStreams + count);
        EXPECT_EQ(BundleReference::asyncReqBundleCount, 0);
    }

    /// Those of the mount itself.
    int idleStreams = 0;
    std::vector<Delivery> delivered;
};

TEST_F(LoaderThreads, ATickTakesWhatThePriorityTableAllows) {
    const struct {
        // In the second case 210 of 320 are taken, which fits 200 texts, the 10 high ones and no
        // normal one. In the last there is nothing above normal, and 6 fits all 5 normal ones and
        // 1 of the 10 low ones.
        int text, high, normal, low, taken;
    } cases[] = {{200, 150, 0, 0, 350}, {300, 10, 10, 0, 210}, {250, 250, 0, 0, 400}, {0, 0, 5, 10, 6}};
    for (const auto& [text, high, normal, low, taken] : cases) {
        // Lowest first, so that the order of queueing cannot pass for the order of priority.
        Queue("a.txt", Low, low);
        Queue("a.txt", Async, normal);
        Queue("a.txt", AsyncHigh, high);
        Queue("a.txt", AsyncPriority::Text, text);
        RunFrames(1);
        EXPECT_EQ(text + high + normal + low - Waiting(), taken);
        RunFrames(10);
    }
    EXPECT_THAT(ErrorOf([] { Queue("a.txt", AsyncPriority{1}); }), HasSubstr("priority"));
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(LoaderThreads, DeliveriesKeepToPriorityAndToTheirBudget) {
    Resources::LoadAsset<TextAsset>("a.txt");
    const int last = Queue("a.txt", Async, 24);
    const int first = Queue("a.txt", AsyncHigh);
    // The first frame only takes the requests; then 20 go out, the limit for one frame, and the
    // last 5 after that. The count of 26 below is these 25 and the load at once before them.
    ASSERT_THAT(DeliveriesPerFrame(3), ElementsAre(0, 20, 5));
    EXPECT_EQ(delivered.front().id, first);
    EXPECT_EQ(delivered.back().id, last);
    EXPECT_EQ(Resources::GetRefCount(delivered.back().object), 26);
}

TEST_F(LoaderThreads, InstancesHaveTheirOwnCountAndTimeBudget) {
    Resources::LoadAsset<SceneObject>("door.prefab");
    // Ten instances in one frame in spite of this 1 show that instances are counted against a
    // limit of their own.
    TesselConfig::TickCallBackNum = 1;
    for (int i = 0; i < 11; ++i) Resources::AsyncLoadInstantiate("door.prefab", Async);
    ASSERT_THAT(DeliveriesPerFrame(3), ElementsAre(0, 10, 1));
    EXPECT_EQ(delivered.back().kind, LoadCallBackType::AsyncPrefabInstantiate);

    // Each reading of this clock takes 0.1 ms, so two instances fit in the time.
    TesselConfig::tickInstantiateTime = 0.00025f;
    Clock::SetSecondsSource([this] { return now += 0.0001; });
    for (int i = 0; i < 3; ++i) Resources::AsyncLoadInstantiate("door.prefab", Async);
    EXPECT_THAT(DeliveriesPerFrame(3), ElementsAre(0, 2, 1));
}

TEST_F(LoaderThreads, BundleLoadsInFlightAreBoundedAndNeverWaitedFor) {
    TesselConfig::asyncLoadingBundleNum = 2;
    for (const char* path : {"a.txt", "b.txt", "c.txt"}) Queue(path);
    RunFrames(1);
    // The third bundle waits for a free place. The load at once for "a.txt" then finds its bundle
    // in flight and returns nothing instead of blocking the frame.
    EXPECT_EQ(BundleReference::asyncReqBundleCount, 2);
    EXPECT_FALSE(Resources::LoadAsset<TextAsset>("a.txt"));
    ASSERT_TRUE(Deliver(3));
    EXPECT_EQ(Cast<TextAsset>(delivered[2].object)->Text(), "C");
}

TEST_F(LoaderThreads, TheAllowanceOfBundlesLoadedAtOnceIsPerTick) {
    const Ref<TesselLoader> loader = TesselManager::Instance().GetLoader();
    TesselConfig::immLoadBundleNum = 1;
    Queue("a.txt");
    Queue("b.txt");
    RunFrames(1);
    // The first bundle uses up the allowance of one and is loaded within the tick; the second has
    // to go the asynchronous way.
    EXPECT_EQ(loader->freeImmediateLoadBundleCount(), 1);
    EXPECT_EQ(BundleReference::asyncReqBundleCount, 1);
    // A load at once goes past the allowance, and its mode ends with it.
    EXPECT_TRUE(Resources::LoadAsset<TextAsset>("c.txt"));
    EXPECT_EQ(loader->freeImmediateLoadBundleCount(), 2);
    EXPECT_FALSE(loader->immediateLoad());
    ASSERT_TRUE(Deliver(2));
    RunFrames(1);
    // A later tick starts the count again from 0.
    EXPECT_EQ(loader->freeImmediateLoadBundleCount(), 0);
}

TEST_F(LoaderThreads, ATemplateIsNotMadeWhileItsDependencyIsStillLoading) {
    Queue("knob.prefab");
    RunFrames(1);
    // The door needs the knob's bundle, which is still in flight, so this load gives nothing. That
    // is a matter of time and not an error: the log stays empty and the same call succeeds later.
    EXPECT_FALSE(Resources::LoadAsset<SceneObject>("door.prefab"));
    ASSERT_TRUE(Deliver(1));
    EXPECT_TRUE(Resources::LoadAsset<SceneObject>("door.prefab"));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(LoaderThreads, ACancelledRequestComesBackEmptyAndLeavesNoInstance) {
    const int id = Queue("a.txt");
    EXPECT_TRUE(Resources::StopLoad(id));
    // A cancelled request still gets its one delivery, of kind Cancel, so a caller can count on an
    // answer. Afterwards its id is dead and StopLoad returns false.
    RunFrames(1);
    ASSERT_THAT(delivered, SizeIs(1));
    EXPECT_EQ(delivered[0].kind, LoadCallBackType::Cancel);
    EXPECT_FALSE(Resources::StopLoad(id));

    int second = kNoRequest;
    // When this callback runs, the second instance may already exist and only wait for its
    // delivery. Cancelling it there must destroy that instance and deliver nothing in its place.
    Resources::LoadAssetAsyncInstantiate("knob.prefab", Async, [&](int, const Ref<Object>& instance) {
        DestroyImmediate(instance);
        Resources::StopLoad(second);
    });
    second = Resources::AsyncLoadInstantiate("knob.prefab", Async);
    ASSERT_TRUE(Deliver(2));
    EXPECT_FALSE(delivered[1].object);
    EXPECT_FALSE(SceneObject::Find("knob(Clone)"));
}

TEST_F(LoaderThreads, ACancelledRequestGivesBackWhatItTookWhereverItWas) {
    enum class Settle { Release, Keep, Destroy };
    const char* texts[] = {"a.txt", "b.txt"};
    const char* assets[] = {"a.txt", "b.txt", "door.prefab"};
    const AsyncPriority priorities[] = {Low, Async, AsyncHigh};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // The list must not be empty, as the remainder is taken by its size; `ids` therefore gets
        // a kNoRequest before the steps start.
        const auto any = [&](const auto& items) { return items[random() % std::size(items)]; };
        // Held throughout, so that their counts have to come back to 1 rather than to 0.
        const Ref<Object> held[] = {Resources::LoadAsset<TextAsset>("a.txt"),
                                    Resources::LoadAsset<SceneObject>("door.prefab")};
        Ref<SceneObject> owner = SceneObject::Create();
        const auto context = [&] { return ResLoad::GetResLoad(owner->GetOrAddComponent<Owner>()); };
        std::vector<int> ids;
        int pending = 0;
        int cancelled = 0;
        // Each receiver gives back what it got, and may cancel another load, so that some are cancelled between
        // being instantiated and being delivered.
        const auto receiver = [&](Settle settle) -> CallBackObject {
            ++pending;
            // Holds locals of this round by reference, so the round may not end before `pending`
            // is back to 0.
            return [&, settle](int, const Ref<Object>& object) {
                --pending;
                cancelled += Resources::CurrentCallBackType == LoadCallBackType::Cancel;
                if (settle == Settle::Release) Resources::Release(object, -1);
                if (settle == Settle::Destroy) Destroy(Cast<SceneObject>(object));
                if (random() % 3 == 0 && !ids.empty()) Resources::StopLoad(any(ids));
            };
        };
        const std::function<void()> actions[] = {
            [&] {
                ids.push_back(Resources::LoadAssetAsync(any(assets), TypeOf<Object>(), any(priorities),
                                                        receiver(Settle::Release)));
            },
            [&] {
                ids.push_back(
                    Resources::LoadAssetAsyncInstantiate("door.prefab", any(priorities), receiver(Settle::Destroy)));
            },
            [&] { context()->LoadAssetAsync(any(texts), TypeOf<Object>(), any(priorities), receiver(Settle::Keep)); },
            [&] { context()->LoadGameObjectInstantiate("door.prefab", any(priorities), receiver(Settle::Destroy)); },
            [&] { Resources::StopLoad(any(ids)); },
            [&] { DestroyImmediate(std::exchange(owner, SceneObject::Create())); },
            [&] { RunFrames(1); },
            // Frees the bundles that nothing uses, so that later requests wait for them again.
            [&] { Resources::CleanMemory(true); },
            // Holds requests back where they wait to be instantiated or delivered.
            [&] { TesselConfig::tickInstantiateNum = random() % 2 ? 10 : 0; },
            [&] { TesselConfig::TickCallBackNum = random() % 2 ? 20 : 0; },
        };
        ids.push_back(kNoRequest);
        for (int step = 0; step < 300; ++step) any(actions)();
        // A step may have left a limit at 0, which would hold the last requests back for good.
        TesselConfig::tickInstantiateNum = 10;
        TesselConfig::TickCallBackNum = 20;
        // With the owner go the counts that the Keep receivers left to its context.
        DestroyImmediate(owner);
        ASSERT_TRUE(RunUntil([&] { return pending == 0; }));
        EXPECT_GT(cancelled, 0);

        RunFrames(1);  // The last instances go.
        for (const Ref<Object>& asset : held) EXPECT_EQ(Resources::GetRefCount(asset), 1);
        Resources::CleanMemory(true);
        EXPECT_EQ(AssetTessel::Count, 2);
        EXPECT_EQ(BundleReference::Count, 3);  // With the door's knob.
        for (const Ref<Object>& asset : held) Resources::Release(asset, -1);
        Resources::CleanMemory(true);
        ExpectOnlyBundles(0);
    }
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(LoaderThreads, ARequestThatAForcedCleanupStoppedGivesNothingBackTwice) {
    Resources::LoadAsset<TextAsset>("a.txt");
    Queue("a.txt");
    // One frame takes the request but does not deliver it yet, so the cleanup meets it halfway.
    RunFrames(1);
    // A script may load while the cleanup runs, on the reference that the stopped request counted on.
    Ref<TextAsset> reloaded;
    Resources::onOpAction = [&](int) { reloaded = Resources::LoadAsset<TextAsset>("a.txt"); };
    Resources::ForceCleanup(true, false);
    Resources::onOpAction = nullptr;
    ASSERT_TRUE(Deliver(1));
    EXPECT_EQ(delivered[0].kind, LoadCallBackType::Cancel);
    // If the stopped request still gave back its count after the reload, this would be 0 and the
    // new reference gone.
    EXPECT_EQ(Resources::GetRefCount(reloaded), 1);
}

TEST_F(LoaderThreads, AQueuedRequestKeepsItsOwnLocationAndType) {
    Queue("a.txt");
    // The same path with another type is a request of its own: a text is no SceneObject, so this
    // one ends empty with an error. The loads at once that follow must not disturb either request.
    Resources::AsyncLoadAsset("a.txt", TypeOf<SceneObject>(), Async);
    EXPECT_THAT(Resources::LoadBytes("a.txt"), testing::Optional(ToBytes("A")));
    Resources::LoadAsset<TextAsset>("b.txt");
    ASSERT_TRUE(Deliver(2));
    EXPECT_EQ(Cast<TextAsset>(delivered[0].object)->Text(), "A");
    EXPECT_FALSE(delivered[1].object);
    EXPECT_THAT(log.errors, Contains("加载不到资源:Assets/AssetsPackage/a.txt,Vessa.SceneObject, Instantiate:False"));
}

TEST_F(LoaderThreads, AnArrayRequestLeavesAnEmptyEntryForAnUnknownId) {
    Manifest().AddRedirectPath(7, "seven", "Assets/AssetsPackage/door.prefab");
    std::vector<std::vector<Ref<Object>>> arrays;
    Resources::SetLoadedCallBackArray([&](int, const std::vector<Ref<Object>>& objects) { arrays.push_back(objects); });
    TesselManager& manager = TesselManager::Instance();

    // An array request cannot be stopped by its id, and it is delivered below all the same. Id 8
    // is unknown and 7 is the door, so the array keeps its length and order, with an empty first
    // entry.
    EXPECT_FALSE(Resources::StopLoad(manager.AsyncLoadInstantiate(std::vector{8, 7}, &TypeOf<SceneObject>(), Async)));
    // An empty list is still a valid request: it gets an id and is answered with an empty array.
    // An unknown name, in contrast, refuses the request at once.
    EXPECT_NE(manager.LoadAsync(std::vector<int>(), &TypeOf<Object>(), Async), kNoRequest);
    EXPECT_EQ(manager.LoadAsync(std::vector<std::string>{"nothing"}, &TypeOf<Object>(), Async), kNoRequest);
    EXPECT_THAT(log.errors, ElementsAre("nothing not exist!", "key nothing not exist"));

    ASSERT_TRUE(RunUntil([&] { return arrays.size() == 2; }));
    EXPECT_THAT(arrays[0], IsEmpty());
    ASSERT_THAT(arrays[1], SizeIs(2));
    EXPECT_FALSE(arrays[1][0]);
    EXPECT_EQ(arrays[1][1]->Name(), "door(Clone)");
}

TEST_F(LoaderThreads, ACallbackMayDoAnythingToTheService) {
    // Loads "a.txt" first so that it is ready, then queues one request that runs the action in its
    // callback and three that follow. Those three are what the result counts, beside whatever the
    // action queues.
    const auto deliverAround = [&](const std::function<void()>& action) {
        delivered.clear();
        Resources::LoadAsset<TextAsset>("a.txt");
        Resources::LoadAssetAsync("a.txt", TypeOf<TextAsset>(), Async, [&](int, const Ref<Object>&) { action(); });
        Queue("a.txt", Async, 2);
        Queue("b.txt");
        RunFrames(6);
        return delivered.size();
    };
    EXPECT_EQ(deliverAround([] { Resources::ForceCleanup(true, true); }), 3);
    EXPECT_EQ(deliverAround([] { Queue("c.txt", Async, 40); }), 43);
    EXPECT_EQ(deliverAround([] { throw Error("broken callback"); }), 3);
    EXPECT_THAT(log.errors, Contains(HasSubstr("broken callback")));
    // A new start drops the waiting requests without a delivery, unlike a forced cleanup, after
    // which they still arrive.
    EXPECT_EQ(deliverAround(&Resources::Initialize), 0);
    ExpectOnlyBundles(0);

    Resources::onOpAction = [](int) { Resources::CleanMemory(true); };
    EXPECT_EQ(deliverAround([] { Resources::CleanMemory(true); }), 3);
}

TEST_F(LoaderThreads, MemoryGoesBackWhenTheLastReferenceDoes) {
    const auto text = Resources::LoadAsset<TextAsset>("a.txt");
    Resources::Release(text, +2);
    Resources::Release(text->InstanceId(), -1);
    Resources::Release("Assets/AssetsPackage/a.txt", -1);
    EXPECT_EQ(Resources::GetRefCount(text), 1);
    Resources::Release(text, -1);
    // The release to 0 destroys the asset at once, and the reference reads as empty although
    // nothing has reset it.
    EXPECT_FALSE(text);

    Resources::AsyncLoadInstantiate("door.prefab", Async);
    ASSERT_TRUE(Deliver(1));
    Ref<Object> original;
    ASSERT_TRUE(Resources::GetGameObjectOfAsset(delivered[0].object, original));
    // The warning cleans up: the text's bundle goes, while those of the door and the knob stay
    // because of the instance.
    LowMemory::OnWarning.Raise();
    EXPECT_EQ(BundleReference::Count, 2);

    Destroy(delivered[0].object);
    RunFrames(3);
    // The end of the instance only lowers the count. The template itself stays until a clean is
    // due, and the clock is then moved past that time.
    EXPECT_EQ(Resources::GetRefCount(original), 0);
    EXPECT_TRUE(original);
    now += TesselConfig::recycleTimeInv + 1;
    RunFrames(2);
    EXPECT_FALSE(original);
    ExpectOnlyBundles(0);
}

TEST_F(LoaderThreads, CleansAndCollectionsKeepToTheirThresholds) {
    int cleans = 0;
    int collections = 0;
    Resources::onOpAction = [&](int) { ++cleans; };
    Resources::LuaGC = [&] { ++collections; };
    const auto cleansAfter = [&](double seconds) {
        now += seconds;
        RunFrames(2);
        return std::exchange(cleans, 0);
    };
    EXPECT_EQ(cleansAfter(30), 0);
    Resources::LoadAsset<TextAsset>("a.txt");
    TesselConfig::maxAssetCount = 0;
    // With a limit of 0 a single asset is too many. The clean then repeats only after a pause: not
    // yet after 9 seconds, but after 11.
    EXPECT_EQ(cleansAfter(0), 1);
    EXPECT_EQ(cleansAfter(9), 0);
    EXPECT_EQ(cleansAfter(2), 1);
    Resources::CleanMemory(false);
    Resources::CleanMemory(false);
    EXPECT_EQ(cleansAfter(0), 1);

    EXPECT_EQ(collections, 0);
    // 3 << 20 bytes are 3 MiB, enough to pass the threshold for one collection.
    Lua("ballast = string.rep('x', 3 << 20)");
    RunFrames(4);
    EXPECT_EQ(collections, 1);
    Resources::onOpAction = nullptr;
    Resources::LuaGC = nullptr;
}

TEST_F(LoaderThreads, PinsOutlastCleansAndOnlyPreloadsOutlastAForcedOne) {
    const std::string stored[] = {"a_txt.assetbundle"};
    ResourceCache::Instance().SetStoreList(stored);
    Manifest().AddPreLoadBundle("b_txt.assetbundle");
    Resources::AddPreLoadAsset("c.txt");
    Resources::PreloadBundle();
    Resources::PreloadAsset();
    Resources::LoadBytes("a.txt");
    ASSERT_TRUE(Deliver(1));
    Resources::Release(delivered[0].object, -1);

    Resources::CleanMemory(true);
    // The stored and the preloaded bundle are left; that of the released "c.txt" is gone. A forced
    // cleanup drops the stored one as well.
    ExpectOnlyBundles(2);
    Resources::ForceCleanup(true, false);
    ExpectOnlyBundles(1);
    EXPECT_TRUE(TesselConfig::bundleUnload);
}

TEST_F(LoaderThreads, ALooseBundleWinsAndADamagedOneStopsTheLoader) {
    BundleWriter loose;
    loose.Add("Assets/AssetsPackage/a.txt", ToBytes("loose"));
    folder.Write("data/files/AssetBundles/a_txt.assetbundle", AsText(loose.Finish()));
    folder.Write("data/files/AssetBundles/b_txt.assetbundle", "rubbish");
    EXPECT_THAT(Resources::LoadBytes("a.txt"), testing::Optional(ToBytes("loose")));

    Queue("b.txt");
    RunFrames(3);
    EXPECT_TRUE(Resources::fileError());
    EXPECT_EQ(Files::ReadText(Config::cleanFile()), Resources::GetMD5("b_txt.assetbundle"));
    Queue("c.txt");
    RunFrames(5);
    // After a file error the loader takes nothing more, even for an intact bundle.
    EXPECT_THAT(delivered, IsEmpty());
}

TEST_F(StreamingTest, AMissingManifestIsReportedWithWhyItIsMissing) {
    EXPECT_FALSE(DatabaseManager::InitStream());
    EXPECT_THAT(log.errors, ElementsAre("LoadBundle Error: (manifestAsset.qab: no file map names it)"));
}

TEST_F(LoaderThreads, ADamagedLooseBundleIsReportedByALoadAtOnceToo) {
    const std::string damaged = folder.Write("data/files/AssetBundles/a_txt.assetbundle", "rubbish");
    EXPECT_FALSE(Resources::LoadBytes("a.txt"));
    ASSERT_TRUE(Resources::fileError());
    // A load at once leaves the file's path here, where the queued load in the test of the loose
    // bundles leaves the MD5.
    EXPECT_EQ(Files::ReadText(Config::cleanFile()), damaged);
}

TEST_F(LoaderThreads, AnAssetThatALoadLeftWithoutACountIsForgottenByTheClean) {
    // Gives back 2 for a load that counted 1, so the next load meets bookkeeping that is already
    // off.
    Resources::Release(Resources::LoadAsset<TextAsset>("a.txt"), -2);
    Resources::LoadAsset<TextAsset>("a.txt");
    const auto located = AssetLocator().TryGetList("Assets/AssetsPackage/b.txt", &TypeOf<TextAsset>());
    ASSERT_TRUE(located);
    ASSERT_THAT(*located, Not(IsEmpty()));
    // Goes to the loader directly, past the counting of the service, so the clean has to find this
    // asset without a count.
    EXPECT_EQ(TesselManager::Instance().GetLoader()->ImmediateLoad<TextAsset>(located->at(0))->Text(), "B");
    Resources::CleanMemory(true);
    ExpectOnlyBundles(0);

    const auto text = Resources::LoadAsset<TextAsset>("a.txt");
    Resources::Release("Assets/AssetsPackage/a.txt", -1);
    EXPECT_FALSE(text);
}

TEST_F(LoaderThreads, AnOwnersLoadsEndWithIt) {
    const auto object = SceneObject::Create();
    const auto context = ResLoad::GetResLoad(object->AddComponent<Owner>());
    EXPECT_EQ(ResLoad::GetResLoad(object->AddComponent<Owner>()), context);
    const auto first = context->LoadAssetAsyncCo("a.txt", TypeOf<TextAsset>());
    const auto second = context->LoadAssetAsyncCo("a.txt", TypeOf<TextAsset>());
    ASSERT_TRUE(RunUntil([&] { return second->IsDone(); }));
    // The context already has the asset and answers at once. The two loads that were under way
    // have counted, while this third one leaves the count at 2.
    EXPECT_EQ(context->LoadAssetAsyncCo("a.txt", TypeOf<TextAsset>())->asset, first->asset);
    EXPECT_EQ(Resources::GetRefCount(first->asset), 2);
    EXPECT_EQ(context->LoadAssetAsync("missing", TypeOf<TextAsset>(), Async, nullptr), kNoRequest);

    // Stays without a value if the callback is not called, which a plain bool could not tell from
    // a call without an instance.
    std::optional<bool> instantiated;
    context->LoadGameObjectInstantiate("door.prefab", Async,
                                       [&](int, const Ref<Object>& made) { instantiated = !!made; });
    DestroyImmediate(object);
    // The context gives its counts back as the object goes, which ends the asset. The load still
    // under way gets its answer in the next frame, without an instance.
    EXPECT_FALSE(first->asset);
    RunFrames(1);
    EXPECT_EQ(instantiated, false);
    EXPECT_EQ(ResLoad::Create(), context);
}

TEST_F(LoaderThreads, ADisposedWaitObjectIsNotFilledByItsOldLoad) {
    Resources::LoadAssetCo("a.txt", TypeOf<TextAsset>())->Dispose();
    // A disposed wait object may be handed out again at once, while the load it was made for is
    // still running.
    const auto reused = Loader::Create();
    RunFrames(5);
    EXPECT_FALSE(reused->IsDone());
}

TEST_F(LoaderThreads, NoRandomRunLeavesAnythingBehind) {
    const char* paths[] = {"a.txt", "b.txt", "c.txt", "knob.prefab", "door.prefab", "missing"};
    const AsyncPriority priorities[] = {Low, Async, AsyncHigh, AsyncPriority::Text};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto any = [&](const auto& items) { return items[random() % std::size(items)]; };
        std::vector<int> ids = {kNoRequest};
        std::vector<Ref<Object>> objects = {nullptr};
        int pending = 0;
        // Declared before the receivers, which call it from inside a delivery, and filled once the
        // actions exist.
        std::function<void()> act;
        const auto receiver = [&]() -> CallBackObject {
            ++pending;
            return [&](int, const Ref<Object>& object) {
                --pending;
                // Objects stay in the list after use, so later steps also release or destroy what
                // is already gone.
                objects.push_back(object);
                if (random() % 4 == 0) act();
            };
        };
        Ref<SceneObject> owner = SceneObject::Create();
        const auto context = [&] { return ResLoad::GetResLoad(owner->GetOrAddComponent<Owner>()); };
        const std::function<void()> actions[] = {
            [&] {
                ids.push_back(Resources::LoadAssetAsync(any(paths), TypeOf<Object>(), any(priorities), receiver()));
            },
            [&] { ids.push_back(Resources::LoadAssetAsyncInstantiate(any(paths), any(priorities), receiver())); },
            [&] { context()->LoadAssetAsync(any(paths), TypeOf<Object>(), any(priorities), receiver()); },
            [&] { context()->LoadGameObjectInstantiate(any(paths), any(priorities), receiver()); },
            [&] { objects.push_back(context()->LoadAsset(any(paths), TypeOf<Object>())); },
            [&] { Resources::LoadBytes(any(paths)); },
            [&] { Resources::StopLoad(any(ids)); },
            [&] { Resources::Release(any(objects), -1); },
            [&] { Destroy(Cast<SceneObject>(any(objects))); },
            [&] { DestroyImmediate(std::exchange(owner, SceneObject::Create())); },
            [&] { Resources::CleanMemory(random() % 2); },
            [&] {
                if (random() % 8 == 0) Resources::ForceCleanup(random() % 2, random() % 2);
            },
        };
        act = [&] { any(actions)(); };
        for (int step = 0; step < 400; ++step) {
            act();
            if (random() % 4 == 0) RunFrames(1);
        }
        // From here on a delivery must not start new loads, or `pending` might not come to 0.
        act = [] {};
        ASSERT_TRUE(RunUntil([&] { return pending == 0; }));
        RunFrames(BundleReference::Count + 2);  // Stopped bundle loads start again.
        Resources::ForceCleanup(true, true);
        ExpectOnlyBundles(0);
    }
    EXPECT_FALSE(Resources::fileError());
}

}  // namespace

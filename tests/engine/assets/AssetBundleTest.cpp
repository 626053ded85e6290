/*
 * Packs small bundles in memory with BundleWriter and checks what AssetBundle makes of them:
 * look-up, damage, loading across frames, unloading and the use of file descriptors. The fixture
 * registers an importer whose decode step counts the thread it runs on, so a test can tell work
 * done on the main thread from work done on a worker. Library() is the two-file bundle that
 * several tests share, and Forged() changes one number in its table. Asynchronous tests start a
 * request, advance frames, and only then look at the result.
 */
#include <atomic>
#include <cstring>
#include <map>

#include <sys/resource.h>

#include "engine/assets/AssetBundle.h"
#include "engine/frame/Clock.h"
#include "engine/object/TextAsset.h"
#include "support/TestSupport.h"

namespace {

std::string Full(std::string_view path) {
    return std::string(kAssetRoot).append(path);
}

// The map hands its files over sorted by path, so this bundle is always written in path order,
// whatever order the caller lists them in.
Bytes BundleOf(const std::map<std::string, std::string>& files) {
    BundleWriter writer;
    for (const auto& [path, text] : files) writer.Add(Full(path), ToBytes(text));
    return writer.Finish();
}

/// Overwrites a number of the table, and puts the table's checksum right again.
Bytes Forged(Bytes bundle, std::size_t tableOffset, std::uint32_t number) {
    // The table starts at byte 20, after its size at 12 and its checksum at 16, so a tableOffset
    // of 8 changes bytes 28 to 31. A row keeps the checksum of its file 12 bytes in, which puts
    // the first row's at byte 32.
    constexpr std::size_t kTableSizeAt = 12, kChecksumAt = 16, kTableAt = 20, kRowChecksumAt = kTableAt + 12;
    std::memcpy(&bundle[kTableAt + tableOffset], &number, sizeof number);
    // A bundle that holds the table as a file states its checksum.
    BundleWriter summer;
    // The table's length is taken from a single byte, so the bundle passed in must have a table of
    // fewer than 256 bytes.
    summer.Add("table", Bytes(&bundle[kTableAt], &bundle[kTableAt] + bundle[kTableSizeAt]));
    // The helper bundle holds one file, so its first row is the one that describes the table.
    std::memcpy(&bundle[kChecksumAt], &summer.Finish()[kRowChecksumAt], sizeof number);
    return bundle;
}

class Page : public Object {};

class AssetBundleThreads : public EngineTest {
protected:
    // A ".book" is a text, its companion "cover" and a page named after that.
    AssetBundleThreads() {
        // Decoding may run on a worker, which is why both counters are atomic. The lambda keeps a
        // pointer to the fixture and must not be called after the fixture is gone.
        const auto decode = [this](AssetFile file) {
            ++(MainThread::IsCurrent() ? decodedOnMain : decodedOnWorker);
            return file;
        };
        // The text comes first in the list, so it is what a.book yields when no type or part is
        // asked for. The page takes the cover's text as its name, which is how "a.book#Front"
        // finds it.
        AssetImporters::Add({".book"}, decode, [](AssetFile&& file, const AssetResolver&) {
            const auto page = New<Page>();
            if (const Bytes* cover = file.FindCompanion("cover")) page->SetName(std::string(AsText(*cover)));
            return AssetObjects{New<TextAsset>(std::move(file.content)), page};
        });
    }

    // The files are added in the reverse of path order, so a listing that comes out sorted was
    // sorted by the bundle or its writer.
    static Bytes Library() {
        BundleWriter writer;
        writer.Add(Full("z.txt"), ToBytes("last"));
        writer.Add({Full("a.book"), ToBytes("words"), {{"cover", ToBytes("Front")}}});
        return writer.Finish();
    }

    std::atomic<int> decodedOnMain = 0;
    std::atomic<int> decodedOnWorker = 0;
};

TEST_F(AssetBundleThreads, AssetsAreFoundByPathPartAndType) {
    const auto bundle = AssetBundle::LoadFromFile(folder.Write("library", AsText(Library())));

    EXPECT_THAT(bundle->AssetPaths(), ElementsAre(Full("a.book"), Full("z.txt")));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>(Full("a.book"))->Text(), "words");
    EXPECT_EQ(bundle->LoadAsset(Full("a.book"))->Name(), "a");
    EXPECT_EQ(bundle->LoadAsset(Full("a.book#Front")), bundle->LoadAsset<Page>(Full("a.book")));
    EXPECT_FALSE(bundle->LoadAsset(Full("a.book#Back")));
    EXPECT_FALSE(bundle->LoadAsset<Page>(Full("z.txt")));
    EXPECT_FALSE(bundle->LoadAsset("cover"));
    // One asset for each file: the page counts as a part of a.book and adds no third entry.
    EXPECT_THAT(bundle->LoadAllAssets(), SizeIs(2));
    // The look-ups above ask for a.book again and again, but share the result of the first
    // decoding.
    EXPECT_EQ(decodedOnMain, 1);
}

TEST_F(AssetBundleThreads, TheOrderOfAddingDoesNotChangeTheBytes) {
    BundleWriter writer;
    writer.Add(Full("b"), ToBytes("2"));
    writer.Add(Full("a"), ToBytes("1"));
    EXPECT_EQ(writer.Finish(), BundleOf({{"a", "1"}, {"b", "2"}}));
    EXPECT_THAT(ErrorOf([&] { writer.Add(Full("a"), {}); }), HasSubstr("already"));
}

TEST_F(AssetBundleThreads, NoCutOrFlippedBitGoesUnnoticed) {
    const Bytes sound = Library();
    int reports = 0;
    const Subscription watch = AssetBundle::OnDamaged.Subscribe([&](const std::string&) { ++reports; });
    // Each position is tried twice: with the bundle cut to its first `at` bytes, and with one bit
    // of byte `at` flipped. At byte 10 that is bit 10 % 8 = 2.
    for (std::size_t at = 0; at < sound.size(); ++at) {
        EXPECT_FALSE(AssetBundle::LoadFromBytes({sound.begin(), sound.begin() + std::ptrdiff_t(at)})) << at;

        Bytes flipped = sound;
        flipped[at] ^= 1 << at % 8;
        reports = 0;
        // A flip may either have the whole bundle refused or spoil one file only. In the second
        // case the bundle opens, the other of the two files still loads, and the damage is
        // reported exactly once.
        if (const auto bundle = AssetBundle::LoadFromBytes(flipped)) {
            EXPECT_THAT(bundle->LoadAllAssets(), SizeIs(1)) << at;
            EXPECT_EQ(reports, 1) << at;
        }
    }
}

TEST_F(AssetBundleThreads, ATableThatLiesIsRefusedThoughItsChecksumIsRight) {
    // Each entry is an offset into the table, the number written there and a part of the expected
    // error. With the checksum right, only a check of the numbers themselves can refuse them.
    const std::tuple<std::size_t, std::uint32_t, const char*> lies[] = {{0, ~0u, "name lies outside"},
                                                                        {4, ~0u, "name lies outside"},
                                                                        {8, ~0u, "not as long"},
                                                                        {16, 3, "companions lie outside"},
                                                                        {44, 1, "unsorted"}};
    for (const auto& [offset, number, fault] : lies) {
        EXPECT_FALSE(AssetBundle::LoadFromBytes(Forged(Library(), offset, number)));
        // Taking the errors out leaves the log empty for the next round, so each lie must log
        // exactly one error.
        EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr(fault)));
    }
}

TEST_F(AssetBundleThreads, AnAsynchronousLoadDecodesItsReferencesOffTheFrame) {
    // The knob's "@a.book" points into this other bundle, so loading the door has to follow
    // references from one bundle to the next.
    const auto books = AssetBundle::LoadFromBytes(Library());
    const auto opening = AssetBundle::LoadFromBytesAsync(BundleOf({
        {"door.prefab", R"({"children": [{"name": "Copy", "from": "@knob.prefab"}]})"},
        {"knob.prefab", R"({"children": [{"name": "Screw"}, {"from": "@a.book"}]})"},
    }));
    EXPECT_FALSE(opening->IsDone());
    ASSERT_TRUE(RunUntil([&] { return opening->IsDone(); }));

    const auto request = opening->Bundle()->LoadAssetAsync(Full("door.prefab"));
    ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
    const auto door = Cast<ObjectTemplate>(request->Asset());
    EXPECT_EQ(door->Name(), "door");
    // The door's child "Copy" is made from the knob, so the knob's "Screw" appears beneath it.
    EXPECT_TRUE(door->GetTransform().Find("Copy/Screw"));
    EXPECT_EQ(decodedOnWorker, 1);
    EXPECT_EQ(decodedOnMain, 0);
    EXPECT_FALSE(InFlight::Any());
}

TEST_F(AssetBundleThreads, LoadsBeyondTheBudgetWaitForLaterFrames) {
    const auto bundle = AssetBundle::LoadFromBytes(BundleOf({{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    // Time moves only when the clock is read, by a quarter of the budget each time. A few readings
    // therefore use up a frame's budget, however fast the machine is.
    Clock::SetSecondsSource([now = 0.0]() mutable { return now += LoadRequest::kFrameBudget / 4; });
    const auto request = bundle->LoadAllAssetsAsync();
    RunFrames(1);
    EXPECT_FALSE(request->IsDone());
    RunFrames(3);
    ASSERT_THAT(request->AllAssets(), SizeIs(3));
    EXPECT_EQ(request->AllAssets().front()->Name(), "a");
}

TEST_F(AssetBundleThreads, CirclesMistakesAndUnloadingEndARequestWithoutHanging) {
    const auto bundle = AssetBundle::LoadFromBytes(BundleOf({{"a.prefab", R"({"from": "@b.prefab"})"},
                                                             {"b.prefab", R"({"from": "@a.prefab"})"},
                                                             {"bad.prefab", "{"},
                                                             {"c.book", ""}}));
    const auto circle = bundle->LoadAssetAsync(Full("a.prefab"));
    const auto bad = bundle->LoadAssetAsync(Full("bad.prefab"));
    ASSERT_TRUE(RunUntil([&] { return circle->IsDone() && bad->IsDone(); }));
    EXPECT_FALSE(bad->Asset());
    EXPECT_THAT(log.errors, AllOf(Contains(HasSubstr("circle")), Contains(HasSubstr("bad.prefab"))));

    // No frame runs between the request and the unloading. The request must still end, with no
    // asset, or whoever waits for it would wait forever.
    const auto pending = bundle->LoadAssetAsync(Full("c.book"));
    bundle->Unload(true);
    RunFrames(1);
    EXPECT_TRUE(pending->IsDone());
    EXPECT_FALSE(pending->Asset());
}

TEST_F(AssetBundleThreads, UnloadingSparesExactlyWhatItShould) {
    const Bytes bytes = BundleOf({{"held.prefab", "{}"}, {"idle.prefab", "{}"}, {"idle.txt", "x"}});
    for (const bool withObjects : {false, true}) {
        const auto bundle = AssetBundle::LoadFromBytes(bytes);
        const auto held = bundle->LoadAsset(Full("held.prefab"));
        // Only a weak reference is kept, so nothing in the test holds this asset once the
        // statement ends, unlike `held`.
        const Weak idleTemplate(bundle->LoadAsset(Full("idle.prefab")));
        const Weak idleText(bundle->LoadAsset(Full("idle.txt")));

        AssetBundle::UnloadUnusedAssets();
        EXPECT_TRUE(idleTemplate.HasExpired() && idleText.HasExpired());
        EXPECT_EQ(bundle->LoadAsset(Full("held.prefab")), held);
        // The text was freed above, so this loads it from the bundle once more.
        EXPECT_TRUE(bundle->LoadAsset(Full("idle.txt")));

        bundle->Unload(withObjects);
        // Unloading with objects destroys even an asset that is still referenced, and `held` then
        // tests as null. Unloading without them leaves it usable.
        EXPECT_EQ(!held, withObjects);
        EXPECT_EQ(AssetBundle::LoadedCount(), 0);
    }
}

TEST_F(AssetBundleThreads, ReadersOfOneFileDoNotUseUpTheDescriptors) {
    // With 64 descriptors for the whole process, 200 bundles could not each keep one open. The
    // limit stays lowered for whatever runs later in the same process.
    const rlimit few{64, 64};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    const std::string path = folder.Write("library", AsText(Library()));
    std::vector<Ref<AssetBundle>> bundles;
    for (int i = 0; i < 200; ++i) bundles.push_back(AssetBundle::LoadFromFile(path));
    // Unloading one bundle must not close the file for the others: the last one reads its content
    // only after this.
    bundles.front()->Unload(true);
    EXPECT_EQ(bundles.back()->LoadAsset<TextAsset>(Full("z.txt"))->Text(), "last");
}

}  // namespace

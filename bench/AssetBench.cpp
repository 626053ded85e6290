#include "Allocations.h"
#include "BenchContent.h"
#include "engine/frame/FrameLoop.h"
#include "engine/object/TextAsset.h"
#include "streaming/loader/DatabaseManager.h"
#include "streaming/resources/ResourceManager.h"

namespace {

using Tessel::ResourceManager;

constexpr int kBundleCount = 200;
constexpr int kAssetsPerBundle = 10;
constexpr int kAssetCount = kBundleCount * kAssetsPerBundle;

/// Full paths, bundle by bundle. Paths that differ only in blanks share a bundle.
const std::vector<std::string>& Paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> all;
        for (int i = 0; i < kAssetCount; ++i) {
            all.push_back(Format("{0}Texts/t{1}{2}.txt", kAssetRoot, i / kAssetsPerBundle,
                                 std::string(i % kAssetsPerBundle, ' ')));
        }
        return all;
    }();
    return paths;
}

void StartService() {
    StartResourceService("texts", [] {
        ContentFiles files;
        for (const std::string& path : Paths()) files[path.substr(kAssetRoot.size())] = std::string(200, 'x') + path;
        return files;
    });
}

void LoadThroughFacade(int requestCount) {
    int left = requestCount;
    ResourceManager::loadCallBack = [&](int, const Ref<Object>& asset, int) {
        benchmark::DoNotOptimize(asset->InstanceId());
        --left;
    };
    ResourceManager::SetLoadedCallBack();
    for (int i = 0; i < requestCount; ++i) {
        ResourceManager::AsyncLoadAsset(Paths()[i % kAssetCount], TypeOf<TextAsset>(), Tessel::AsyncPriority::Async);
    }
    while (left > 0) FrameLoop::Step(kFrame);
    ResourceManager::loadCallBack = nullptr;
}

template <class Work>
void Untimed(benchmark::State& state, Work work) {
    state.PauseTiming();
    work();
    state.ResumeTiming();
}

void AssetLoad(benchmark::State& state) {
    StartService();
    for (auto _ : state) {
        LoadThroughFacade(kAssetCount);
        // The frame frees what the cleanup destroyed, as the baseline's does, so that no iteration pays for the last.
        Untimed(state, [] {
            ResourceManager::ForceCleanup(true, true);
            RunFrames(1);
        });
    }
    state.SetItemsProcessed(state.iterations() * kAssetCount);
}
BENCHMARK(AssetLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

/// The same assets from the same package, taken from the engine's bundles at once by someone who knows where they are.
void AssetLoadBaseline(benchmark::State& state) {
    StartService();
    std::vector<std::string> storedNames;
    for (int i = 0; i < kAssetCount; i += kAssetsPerBundle) {
        storedNames.push_back(ResourceManager::GetMD5(*Tessel::DatabaseManager::manifest().GetBundlePath(Paths()[i])));
    }
    for (auto _ : state) {
        std::vector<StreamPtr> streams(kBundleCount);
        std::vector<Ref<AssetBundle>> bundles;
        for (int i = 0; i < kBundleCount; ++i) {
            bundles.push_back(Tessel::FileSystem::LoadAssetBundleStream(storedNames[i], streams[i]));
        }
        for (int i = 0; i < kAssetCount; ++i) {
            benchmark::DoNotOptimize(bundles[i / kAssetsPerBundle]->LoadAsset<TextAsset>(Paths()[i])->InstanceId());
        }
        Untimed(state, [&] {
            for (const Ref<AssetBundle>& bundle : bundles) bundle->Unload(true);
            for (const StreamPtr& stream : streams) stream->Close();
            RunFrames(1);
        });
    }
    state.SetItemsProcessed(state.iterations() * kAssetCount);
}
BENCHMARK(AssetLoadBaseline)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

/// The assets are loaded beforehand, so that a request costs the same work however many there are.
void MeasureQueue(benchmark::State& state, int requestCount) {
    StartService();
    LoadThroughFacade(requestCount);
    {
        const AllocationCounter allocations(state, requestCount);
        for (auto _ : state) LoadThroughFacade(requestCount);
    }
    state.SetItemsProcessed(state.iterations() * requestCount);
    ResourceManager::ForceCleanup(true, true);
}

void AssetQueue(benchmark::State& state) {
    MeasureQueue(state, 20'000);
}
BENCHMARK(AssetQueue)->Unit(benchmark::kMillisecond);

void AssetQueueBaseline(benchmark::State& state) {
    MeasureQueue(state, 2'000);
}
BENCHMARK(AssetQueueBaseline)->Unit(benchmark::kMillisecond);

/// A whole frame in which the loader has nothing to do.
void AssetIdleFrame(benchmark::State& state) {
    StartService();
    for (auto _ : state) FrameLoop::Step(kFrame);
}
BENCHMARK(AssetIdleFrame);

}  // namespace

/*
 * Times frames of a street whose quad tree has already placed its models. SteadyView builds the
 * scene, waits until the number of placed models stops changing, and only then starts the clock.
 * Both benchmarks spread their models over the same square, the baseline with a tenth as many, so
 * the two show how frame time depends on the number.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "BenchContent.h"
#include "engine/base/ScopeExit.h"
#include "engine/frame/FrameLoop.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "world/quadtree/CameraQuadTree.h"
#include "world/quadtree/ObjManager.h"

namespace {

constexpr float kSide = 1000;

/// The tree logs several lines for each model.
void InsertQuietly(CameraQuadTree& tree, const std::vector<CameraQuadTree::ObjectModels>& models) {
    const int kept = dup(STDERR_FILENO), sink = open("/dev/null", O_WRONLY);
    const ScopeExit restore([&] {
        // Standard error is put back before the copies are closed, also when the insertion throws.
        dup2(kept, STDERR_FILENO);
        close(kept);
        close(sink);
    });
    dup2(sink, STDERR_FILENO);
    tree.SetSceneModelData(models);
}

/// A whole frame, once every model in view has been placed.
void SteadyView(benchmark::State& state, std::size_t modelCount) {
    StartResourceService("lamp", [] { return ContentFiles{{"Lamp.prefab", "{}"}}; });

    const auto scene = SceneObject::Create("Street");
    const Transform& placed = SceneObject::Create("SceneObject", scene->GetTransform())->GetTransform();
    SceneObject::Create("Main Camera", scene->GetTransform())->AddComponent<Camera>()->farClipPlane = 200;
    scene->AddComponent<Vosk::QuadTree::ObjManager>();
    const auto tree = scene->AddComponent<CameraQuadTree>();
    tree->bounds = {{}, {kSide, 50, kSide}};

    // A fixed seed gives each run the same positions, from -500 to 500 on x and z.
    Random::Seed(1);
    std::vector<CameraQuadTree::ObjectModels> models(modelCount, {"Lamp.prefab"});
    for (auto& model : models) model.pos = Vector3{Random::Range(-0.5f, 0.5f), 0, Random::Range(-0.5f, 0.5f)} * kSide;
    InsertQuietly(*tree, models);
    if (!RunUntil([&] { return placed.ChildCount() > 0; })) state.SkipWithError("no model was placed");
    // Ends once ten frames leave the count unchanged: if 40 become 55, it runs ten more and
    // compares with 55.
    for (int before = 0; before != placed.ChildCount(); RunFrames(10)) before = placed.ChildCount();

    for (auto _ : state) FrameLoop::Step(kFrame);
    state.counters["placed"] = placed.ChildCount();
    DestroyImmediate(scene);
}

void QuadTreeFrame(benchmark::State& state) {
    SteadyView(state, 100'000);
}
// A fixed count keeps the library from repeating the long setup while it looks for one.
BENCHMARK(QuadTreeFrame)->Iterations(20'000);

void QuadTreeFrameBaseline(benchmark::State& state) {
    SteadyView(state, 10'000);
}
BENCHMARK(QuadTreeFrameBaseline)->Iterations(20'000);

}  // namespace

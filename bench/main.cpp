/*
 * Runs the benchmarks the command line selects, with the app's types registered before them and
 * the frame loop shut down after; an unrecognized argument ends the run with 1 before either.
 */
#include <benchmark/benchmark.h>

#include "app/AppTypes.h"
#include "engine/frame/FrameLoop.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterAppTypes();
    benchmark::RunSpecifiedBenchmarks();
    Vessa::FrameLoop::Shutdown();
    benchmark::Shutdown();
}

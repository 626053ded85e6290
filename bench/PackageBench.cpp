/*
 * Compares reading, mounting and filling a package of many small files with simpler ways to do the
 * same. Install writes a package, clears the device's own package folder and mounts the result,
 * and each benchmark starts from it. The reading and mounting baselines get at the same content
 * with plain file reads. Filling is compared with itself at a tenth of the files, which shows
 * whether the cost per file grows with their number.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/data/Md5.h"
#include "engine/frame/FrameLoop.h"
#include "engine/platform/Application.h"
#include "packagefs/TestContent.h"
#include "packagefs/mount/TesselFileHelper.h"
#include "packagefs/mount/VisualFileSystem.h"
#include "packagefs/paths/sIO.h"

namespace {

using namespace Tessel;

constexpr int kFileCount = 10'000;
constexpr std::size_t kFileSize = 16 << 10;

// Each name is the hash of a decimal index, so the list is not in sorted order. It is made once,
// and an index into it must stay below kFileCount.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int i = 0; i < kFileCount; ++i) all.push_back(Md5::Of(AsBytes(ToText(i))));
        return all;
    }();
    return names;
}

// Steps frames until the mounting sequence reports its end; the mount object stays alive until
// then.
void Mount() {
    vfsInit mount;
    const auto run = New<SequenceRun>(mount.GoInitialize());
    for (run->Start(); !run->IsDone();) FrameLoop::Step(kFrame);
}

/// Mounts an app whose package has that many files, on a device without updates. Gives the package's path.
std::string Install(int fileCount) {
    static const TempFolder folder;
    if (Application::streamingAssetsPath.empty()) {
        Application::dataPath = Application::streamingAssetsPath = folder / "app";
        Application::persistentDataPath = folder / "data/files";
    }
    std::string path = sIO::streamingRoot() + "/Package0.sfp";
    const auto package = SFileFactory::CreateSFile(path, {});
    MemoryStream content(Bytes(kFileSize, 'x'));
    for (int i = 0; i < fileCount; ++i) package->AddFile(content, Names()[i]);
    package->Save();
    package->Sync();
    // Removed before mounting, so that files stored by an earlier Fill are not mounted along with
    // the package.
    sIO::SafeRemoveDir(sIO::persistentPackageRoot());
    Mount();
    return path;
}

// Needs an Install beforehand, as it takes the first read-only package that was mounted.
const SFile& Shipped() {
    return BootFileMap::Instance().readOnlyFiles.front()->Package();
}

void PackageReadAll(benchmark::State& state) {
    Install(kFileCount);
    Bytes buffer(kFileSize);
    for (auto _ : state) {
        for (const std::string& name : Names()) {
            const StreamPtr stream = VisualFileSystem::GetBundleStream(name);
            if (stream->Read(buffer) != kFileSize) state.SkipWithError("short read");
            stream->Close();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(PackageReadAll)->Unit(benchmark::kMillisecond);

void PackageReadAllBaseline(benchmark::State& state) {
    // The positions are looked up before the timing starts, so an iteration is just one pread per
    // file.
    const int file = open(Install(kFileCount).c_str(), O_RDONLY);
    std::vector<std::int64_t> positions;
    for (const std::string& name : Names())
        positions.push_back(Shipped().GetFileStream(*Shipped().GetDataBlockIndex(name))->position);
    Bytes buffer(kFileSize);
    for (auto _ : state) {
        for (const std::int64_t position : positions) {
            // An error gives -1, which turns into a huge unsigned value here and so counts as a
            // short read too.
            if (pread(file, buffer.data(), kFileSize, position) != kFileSize) state.SkipWithError("short read");
        }
    }
    close(file);
    state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(PackageReadAllBaseline)->Unit(benchmark::kMillisecond);

void PackageMount(benchmark::State& state) {
    Install(kFileCount);
    for (auto _ : state) Mount();
    if (FileSystem::fileMap().GetFileNum() != kFileCount) state.SkipWithError("not mounted");
}
BENCHMARK(PackageMount)->Unit(benchmark::kMillisecond);

/// Reads the package's tables and the index file, and puts the names into one hash map.
void PackageMountBaseline(benchmark::State& state) {
    const std::string path = Install(kFileCount);
    // The start of the file data serves as the size of all that precedes it.
    Bytes tables(PackageLayout{kFileCount, kFileCount}.dataFilePos());
    Bytes index(sIO::GetFileSize(sIO::sBootFilePersistent()));
    for (auto _ : state) {
        FileStream(path).Read(tables);
        FileStream(sIO::sBootFilePersistent()).Read(index);
        std::unordered_map<std::string, int> names(kFileCount);
        for (int i = 0; i < kFileCount; ++i) names.emplace(Names()[i], i);
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(PackageMountBaseline)->Unit(benchmark::kMillisecond);

/// Stores files as an update does, each saved at once.
void Fill(benchmark::State& state, int fileCount) {
    MemoryStream content(Bytes(kFileSize, 'x'));
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts over from a package with one file and no stored updates.
        Install(1);
        TesselFileHelper writer;
        // Making the package is no part of the time per file.
        writer.AddFile(content, Names().front());
        state.ResumeTiming();
        for (int i = 1; i < fileCount; ++i) writer.AddFile(content, Names()[i]);
    }
    // The first file was added untimed, so 10,000 files count as 9,999 items, and the baseline's
    // 1,000 as 999.
    state.SetItemsProcessed(state.iterations() * (fileCount - 1));
}

void PackageFill(benchmark::State& state) {
    Fill(state, kFileCount);
}
BENCHMARK(PackageFill)->Unit(benchmark::kMillisecond);

void PackageFillBaseline(benchmark::State& state) {
    Fill(state, kFileCount / 10);
}
BENCHMARK(PackageFillBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

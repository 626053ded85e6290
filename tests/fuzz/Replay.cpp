// Runs a fuzz target over stored inputs, as a libFuzzer program does when it is given files: each file named, and each
// file of each folder named, once, in name order. Options that begin with '-' are libFuzzer's, and are passed over.
// A fault ends the process as it would under libFuzzer; an input that only raises an error is an input handled. A
// file that cannot be read ends the replay with a failure. A target learns which file runs (Replayed.h), and asserts
// what its seeds, made from valid files, must give.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Replayed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "Usage: %s [-flag=value]... FILE|FOLDER...\n"
    "Runs this fuzz target once over each file, and over each file of each folder, and says so as libFuzzer does.\n"
    "Built with the fuzz preset, the same program is a libFuzzer program.\n";

/// Adds the files to run; false, after saying why, when there is nothing at that path or no file in that folder.
bool Collect(const std::string& argument, std::vector<fs::path>& files) {
    std::error_code error;
    if (fs::is_regular_file(argument, error)) {
        files.emplace_back(argument);
        return true;
    }
    if (!fs::is_directory(argument, error)) {
        std::fprintf(stderr, "ERROR: there is no file or folder %s\n", argument.c_str());
        return false;
    }
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(argument, error))
        if (entry.is_regular_file()) found.push_back(entry.path());
    if (found.empty()) {
        // A replay of nothing would pass without trying anything.
        std::fprintf(stderr, "ERROR: there is no input in %s\n", argument.c_str());
        return false;
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return true;
}

/// The file's bytes; nothing, after saying why, when it cannot be read, since a replay of nothing in its place would
/// pass without trying it.
std::optional<std::string> Read(const fs::path& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    std::string bytes;
    char buffer[65536];
    for (std::size_t count; file && (count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        bytes.append(buffer, count);
    }
    if (!file || std::ferror(file.get())) {
        std::fprintf(stderr, "ERROR: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> files;
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-help=1") {
            std::printf(kUsage, argv[0]);
            return 0;
        }
        if (argument.starts_with('-')) continue;
        named = true;
        if (!Collect(argument, files)) return 1;
    }
    if (!named) {
        std::fprintf(stderr, "ERROR: name at least one input file or folder; --help says more\n");
        return 1;
    }
    std::fprintf(stderr, "%s: Running %zu inputs 1 time(s) each.\n", argv[0], files.size());
    for (const fs::path& file : files) {
        std::fprintf(stderr, "Running: %s\n", file.c_str());
        const std::optional<std::string> bytes = Read(file);
        if (!bytes) return 1;
        const auto start = std::chrono::steady_clock::now();
        Fuzz::replayedInput = file.string();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        const auto elapsed = std::chrono::steady_clock::now() - start;
        std::fprintf(stderr, "Executed %s in %lld ms\n", file.c_str(),
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
    }
    std::fprintf(
        stderr,
        "***\n*** NOTE: fuzzing was not performed, you have only\n***       executed the target code on a fixed "
        "set of inputs.\n***\n");
    return 0;
}

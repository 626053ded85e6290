#pragma once

// What every fuzz target shares. A target feeds its bytes to the entry point that the program gives them to, and
// handles what the program handles: an `Error`, or any other exception that the frame loop would log and go on from.
// Anything else (a memory fault, a hang, memory without bound) is a finding. The program's log writes nothing.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "Replayed.h"
#include "engine/assets/BundleFile.h"
#include "engine/base/Log.h"
#include "engine/frame/FrameLoop.h"
#include "engine/platform/Application.h"

namespace Vessa {

/// What only a fuzz target may do with the log.
struct FuzzLog {
    /// Forgets the secrets that the inputs before concealed, so that they do not pile up over a fuzzing run.
    static void ForgetSecrets() { Log::ForgetSecrets(); }
    static void KeepOffStderr() { Log::KeepOffStderr(); }
};

}  // namespace Vessa

namespace Fuzz {

/// The program's log stays out of libFuzzer's output, which it would bury: a reader that logs each input it refuses
/// would write a line for nearly every run. Done as the target's program starts, before libFuzzer says anything.
inline const bool kLogKeptOffStderr = (Vessa::FuzzLog::KeepOffStderr(), true);

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs `read` as a frame-loop callback runs: an exception is a handled input.
template <class Read>
int Guarded(Read&& read) {
    try {
        read();
    } catch (const std::exception&) {
    }
    return 0;
}

/// A bundle that holds the input as its one asset at `path`, as the content tool packs an asset: for a reader of
/// something that comes in a bundle, whose own format is then no obstacle.
inline Vessa::Bytes Packed(const std::string& path, const std::uint8_t* data, std::size_t size) {
    Vessa::BundleWriter writer;
    writer.Add(path, Vessa::Bytes(data, data + size));
    return writer.Finish();
}

/// Gives the app's folders ("app" and "data/files") a scratch folder of this process, deleted when it exits, so that
/// what a reader writes there (the clean marker, say) goes nowhere else. It lies in TMPDIR when that is set, else in
/// memory where the system has a folder for that, since a synced write to a disk takes longer than a run. For
/// `LLVMFuzzerInitialize`.
inline void UseScratchFolders() {
    struct Scratch {
        std::string path;
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Scratch scratch{[] {
        std::error_code error;
        const std::filesystem::path memory = "/dev/shm";
        const bool inMemory = !std::getenv("TMPDIR") && std::filesystem::is_directory(memory, error);
        const auto folder = inMemory ? memory : std::filesystem::temp_directory_path();
        std::string pattern = (folder / "vintora-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }()};
    Vessa::Application::dataPath = Vessa::Application::streamingAssetsPath = scratch.path + "/app";
    Vessa::Application::persistentDataPath = scratch.path + "/data/files";
    std::filesystem::create_directories(Vessa::Application::streamingAssetsPath);
    std::filesystem::create_directories(Vessa::Application::persistentDataPath);
}

/// Ends a frame with no time passing, which frees what the input destroyed, as the frame loop does after each frame.
inline void EndFrame() {
    Vessa::FrameLoop::Step(0);
}

}  // namespace Fuzz

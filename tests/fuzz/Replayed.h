#pragma once

// What the replay main tells a target of the stored input that runs, so that the target can assert what a valid input
// must give. Under libFuzzer, whose inputs have no names, it tells nothing.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Fuzz {

/// The path of the stored input that a replay runs; empty under libFuzzer.
inline std::string replayedInput;

/// Whether the input is one of the target's seeds, corpus/<Target>/seed-*, which tests/fuzz/make-seeds.sh makes from
/// valid files. What a fuzzer finds is mostly invalid, and is held to nothing but running.
inline bool RunsASeed() {
    return std::filesystem::path(replayedInput).filename().string().starts_with("seed-");
}

/// Of a seed, ends the replay as a finding unless `done`, saying what the seed did not do.
inline void ExpectOfASeed(bool done, const char* what) {
    if (done || !RunsASeed()) return;
    std::fprintf(stderr, "ERROR: the seed %s, a valid input, %s\n", replayedInput.c_str(), what);
    std::abort();
}

}  // namespace Fuzz

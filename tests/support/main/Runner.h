#pragma once

// Runs tests in processes of their own: this program again, told by a flag that the main is its parent. Such a process
// ends when its main ends, however the main ends.

#include <string>
#include <string_view>
#include <vector>

#include "support/main/Console.h"

namespace testmain {

using Texts = std::vector<std::string>;

/// "--vintora_test_child=PARENT" or "--vintora_test_child=PARENT:DESCRIPTOR", where the process writes its outcome.
inline constexpr std::string_view kChildFlag = "--vintora_test_child=";

/// As many of `jobs` as the limit on open files lets run at once, beside the descriptors that are open now: fewer
/// under a low limit, and none when it leaves no room for one test's process.
std::size_t JobsWithinTheLimit(std::size_t jobs);

/// The program's listing of the tests that its filter names, from a process of its own, and its exit status.
std::pair<std::string, int> Listing(const Texts& command);

/// Runs each test of `order` that runs, `jobs` at once, and shows each one whole and in order as GoogleTest shows it.
/// Under --gtest_fail_fast, the tests after the first that fails are skipped; when the environments' set-up skips, no
/// test runs. Adds to `program` what the environments recorded in the stages that GoogleTest runs in `round`.
std::vector<Ran> RunRound(const std::vector<Planned>& order, const Texts& command, std::size_t jobs, const Round& round,
                          Record& program, Console& console);

}  // namespace testmain

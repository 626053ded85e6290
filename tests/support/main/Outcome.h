#pragma once

// What a test's own process tells the main of the one test that it ran. It travels in a file of its own, which nothing
// that the test prints can reach.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testmain {

enum class Verdict { Passed, Failed, Skipped, NotRun };

/// A failure or a skip, as GoogleTest records it.
struct Part {
    bool skipped = false;
    std::string file;  ///< Empty where GoogleTest knows no file.
    int line = -1;
    std::string message;
    std::string summary;  ///< The message without its stack trace.
};

struct Outcome {
    std::string test;  ///< The full name, "Suite.Name".
    Verdict verdict = Verdict::Failed;
    long long elapsed = 0;  ///< Milliseconds.
    long long start = 0;    ///< Milliseconds since the epoch.
    std::vector<Part> parts;
    std::vector<std::pair<std::string, std::string>> properties;
    /// What the process told after the test: that the suite's own set-up or tear-down failed, the properties that the
    /// suite recorded, and that the program's environments failed.
    bool suiteFailed = false;
    std::vector<std::pair<std::string, std::string>> suiteProperties;
    bool programFailed = false;
};

/// From the first start to the last end of the tests added: a suite's time, when its tests ran side by side.
class Span {
public:
    void Add(const Outcome& test) {
        if (test.start <= 0) return;
        first_ = first_ == 0 ? test.start : std::min(first_, test.start);
        last_ = std::max(last_, test.start + test.elapsed);
    }
    /// 0 when no test that was added ran.
    long long First() const { return first_; }
    long long Length() const { return last_ - first_; }

private:
    long long first_ = 0, last_ = 0;
};

/// Milliseconds since the epoch, as GoogleTest stamps a test.
long long EpochMilliseconds();

std::string Encode(const Outcome& outcome);
/// Nothing when the text holds no whole outcome of a test.
std::optional<Outcome> Decode(std::string_view text);

/// In a test's own process: prints no more of GoogleTest's lines than the failures and skips, as its printer does, and
/// writes each test's outcome to `descriptor` when the test ends, and then what its suite and the program add.
void ReportTo(int descriptor);

}  // namespace testmain

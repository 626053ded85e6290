#pragma once

// What a test's own process tells the main of the one test that it ran, and of what its suite and the program's
// environments recorded around it. It travels through a descriptor of its own, which nothing that the test prints can
// reach.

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

    bool operator==(const Part&) const = default;
};

using Properties = std::vector<std::pair<std::string, std::string>>;

/// What GoogleTest records outside a test: of a suite, in its own set-up and tear-down, or of the program, in its
/// environments'.
struct Record {
    std::vector<Part> parts;
    Properties properties;

    bool Failed() const;
    /// As GoogleTest judges it: a skip and no failure.
    bool Skipped() const;
    /// What a later stage of the same program recorded: its parts after these, and its properties over these.
    void Add(const Record& later);
};

struct Outcome {
    std::string test;  ///< The full name, "Suite.Name".
    Verdict verdict = Verdict::Failed;
    long long elapsed = 0;  ///< Milliseconds.
    long long start = 0;    ///< Milliseconds since the epoch.
    std::vector<Part> parts;
    Properties properties;
    /// What the test's suite recorded in its own set-up and tear-down, in the test's process.
    Record suite;
};

/// All that a test's process told, each part once it was whole.
struct Told {
    /// What the program had recorded once its environments were set up.
    std::optional<Record> setUp;
    std::optional<Outcome> test;
    /// What the program recorded after its set-up, once its environments were torn down; its properties are all of
    /// the program's.
    std::optional<Record> tearDown;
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

/// A failure or skip as GoogleTest's printer shows it.
std::string Shown(const Part& part);

std::string Encode(const Outcome& outcome);
/// The parts that the text holds whole.
Told Decode(std::string_view text);

/// In a test's own process: prints no more of GoogleTest's lines than the failures and skips of the suites and tests,
/// as its printer does, and writes to `descriptor` what the environments' set-up recorded, the test's outcome when it
/// ends, what its suite recorded, and what the program recorded by the end of its tear-down.
void ReportTo(int descriptor);

}  // namespace testmain

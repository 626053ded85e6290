#pragma once

// GoogleTest's printer, for tests that ran in processes of their own: the same lines, colours and summary, from the
// outcomes that those processes told.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/main/Outcome.h"
#include "support/main/Selection.h"

namespace testmain {

/// One test of a round, once it has ended.
struct Ran {
    Planned planned;
    Outcome outcome;
    /// How the test's process ended when that was not by the test's own verdict, such as "killed by SIGABRT
    /// (Aborted)"; the test has then failed.
    std::string ending;
};

/// False also when its suite's own set-up or tear-down failed, or the program's environments.
bool Passed(const Ran& test);

struct Round {
    int number = 1;  ///< From 1.
    bool first = true, last = true;
    std::optional<int> seed;  ///< When the tests are shuffled.
    long long start = 0;      ///< Milliseconds since the epoch.
    long long elapsed = 0;
    std::vector<Ran> tests;

    bool Passed() const;
};

/// Each call prints what GoogleTest prints at that point; in brief, only what its brief printer prints.
class Console {
public:
    Console();

    void RoundStart(const Round& round, const Selection& selection, std::size_t suites);
    void SuiteStart(const Planned& test, std::size_t count);
    void TestStart(const Planned& test);
    /// What the test printed, as it comes.
    void Output(std::string_view text);
    void TestEnd(const Ran& test);
    void Disabled(const Planned& test);
    void SuiteEnd(const Planned& test, std::size_t count, long long elapsed);
    void RoundEnd(const Round& round, const Selection& selection, std::size_t suites);

private:
    enum class Colour { Default, Red, Green, Yellow };
    void Tag(Colour colour, std::string_view tag);
    /// GoogleTest's list of suites whose own set-up or tear-down failed.
    void FailedSuites(const Round& round);
    void EndLine();

    bool brief_, times_, colour_;
    /// False while the test's own output has left a line unfinished.
    bool atLineStart_ = true;
};

/// GoogleTest's ", where ..." of a parameterised test, or nothing.
std::string ParameterComment(const Planned& test);

}  // namespace testmain

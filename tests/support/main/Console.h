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

/// False also when its suite's own set-up or tear-down failed.
bool Passed(const Ran& test);

struct Round {
    int number = 1;  ///< From 1.
    bool first = true, last = true;
    std::optional<int> seed;  ///< When the tests are shuffled.
    long long start = 0;      ///< Milliseconds since the epoch.
    long long elapsed = 0;
    std::vector<Ran> tests;
    /// What the program's environments have recorded by the end of the round, as GoogleTest keeps it from round to
    /// round.
    Record program;

    /// Whether GoogleTest sets the environments up at the round's start, and tears them down at its end.
    bool SetsUp() const;
    bool TearsDown() const;
    /// False also when the program's environments failed, in this round or an earlier one.
    bool Passed() const;
};

/// Each call prints what GoogleTest prints at that point; in brief, only what its brief printer prints.
class Console {
public:
    Console();

    void RoundStart(const Round& round, const Selection& selection, std::size_t suites);
    /// What the environments' set-up recorded, once it is known, before the round's first test.
    void EnvironmentsSetUp(const Record& setUp);
    void SuiteStart(const Planned& test, std::size_t count);
    void TestStart(const Planned& test);
    /// What a test printed, as it comes.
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
    /// How many of the parts that the program's environments recorded have been shown.
    std::size_t programShown_ = 0;
};

/// GoogleTest's ", where ..." of a parameterised test, or nothing.
std::string ParameterComment(const Planned& test);

}  // namespace testmain

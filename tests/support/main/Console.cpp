/*
 * Prints a test run to standard output in GoogleTest's format, from rounds and outcomes that the
 * caller has gathered. The constructor reads the brief, time and colour settings once; other flags
 * are read again when a line needs them. The caller drives the order: a round's start, the
 * set-up's record, suites and tests with their output, then the round's end. Two fields carry
 * state between those calls: whether the last output ended its line, and how many of the program's
 * parts have already been printed. The round's end builds its lists afresh from the round's tests.
 */
#include "support/main/Console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>
#include <strings.h>
#include <unistd.h>

namespace testmain {
namespace {

std::string Count(std::size_t count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

std::string Tests(std::size_t count) {
    return Count(count, "test", "tests");
}

std::string Suites(std::size_t count) {
    return Count(count, "test suite", "test suites");
}

/// GoogleTest's choice: its flag, or for "auto" a terminal that it knows to show colours.
bool UsesColour() {
    const std::string flag = GTEST_FLAG_GET(color);
    if (strcasecmp(flag.c_str(), "auto") == 0) {
        const char* const term = std::getenv("TERM");
        constexpr std::string_view kColourTerms[] = {
            "xterm",         "xterm-color",  "xterm-256color",        "screen", "screen-256color", "tmux",
            "tmux-256color", "rxvt-unicode", "rxvt-unicode-256color", "linux",  "cygwin"};
        // A colour terminal needs all three: standard output is a terminal, TERM is set, and its
        // value is in the list. Output sent to a pipe or a file therefore stays plain under
        // "auto". The list holds string views, so `find` compares the characters and not the
        // pointers.
        return isatty(STDOUT_FILENO) && term && std::ranges::find(kColourTerms, term) != std::end(kColourTerms);
    }
    for (const char* yes : {"yes", "true", "t"}) {
        if (strcasecmp(flag.c_str(), yes) == 0) return true;
    }
    // Any other value, such as "no", turns colours off.
    return flag == "1";
}

/// The tests with `verdict`, their suites as registered and each suite's tests as they ran, which is how GoogleTest
/// lists them.
std::vector<const Ran*> Listed(const Round& round, Verdict verdict) {
    // The pointers lead into `round.tests`, so the result is valid only while the round lives and
    // its tests are not changed.
    std::vector<const Ran*> tests;
    for (const Ran& test : round.tests) {
        if (test.outcome.verdict == verdict) tests.push_back(&test);
    }
    // The sort must be stable: tests of one suite compare equal, and only stability keeps them in
    // the order in which they ran.
    std::ranges::stable_sort(tests, {}, [](const Ran* test) { return test->planned.suite; });
    return tests;
}

/// GoogleTest sets its environments up for each round when asked, and when it repeats for ever.
bool RecreatesEnvironments() {
    return GTEST_FLAG_GET(recreate_environments_when_repeating) || GTEST_FLAG_GET(repeat) < 0;
}

}  // namespace

bool Passed(const Ran& test) {
    // A skipped test passes, unless its suite's own set-up or tear-down recorded a failure.
    return test.outcome.verdict != Verdict::Failed && !test.outcome.suite.Failed();
}

bool Round::SetsUp() const {
    return first || RecreatesEnvironments();
}

bool Round::TearsDown() const {
    return last || RecreatesEnvironments();
}

bool Round::Passed() const {
    // The qualified name is needed, because inside the class `Passed` finds this member first and
    // hides the free function.
    return !program.Failed() && std::ranges::all_of(tests, [](const Ran& test) { return testmain::Passed(test); });
}

std::string ParameterComment(const Planned& test) {
    const char* const type = test.info->type_param();
    const char* const value = test.info->value_param();
    // With neither parameter the comment is empty. With both, a type of int and a value of 3 give
    // ", where TypeParam = int and GetParam() = 3".
    if (!type && !value) return {};
    std::string comment = ", where ";
    if (type) comment += std::string("TypeParam = ") + type + (value ? " and " : "");
    if (value) comment += std::string("GetParam() = ") + value;
    return comment;
}

Console::Console() : brief_(GTEST_FLAG_GET(brief)), times_(GTEST_FLAG_GET(print_time)), colour_(UsesColour()) {}

void Console::Tag(Colour colour, std::string_view tag) {
    if (colour_ && colour != Colour::Default) {
        // The enumerator's number is the last digit of the terminal's colour code: Red is 1 and
        // gives 31, Green 32, Yellow 33. Reordering `Colour` would change what is shown. The
        // precision bounds the print, since a string view need not end in a null.
        std::printf("\033[0;3%dm%.*s\033[m", static_cast<int>(colour), static_cast<int>(tag.size()), tag.data());
    } else {
        std::fwrite(tag.data(), 1, tag.size(), stdout);
    }
}

void Console::FailedSuites(const Round& round) {
    std::set<int> suites;
    std::vector<const Planned*> failed;
    for (const Ran& test : round.tests) {
        // Tests of one suite may each carry its failure, having run in separate processes.
        // `insert` reports true only for a suite's first such test, so the suite is listed and
        // counted once.
        if (test.outcome.suite.Failed() && suites.insert(test.planned.suite).second) failed.push_back(&test.planned);
    }
    if (failed.empty()) return;
    std::ranges::sort(failed, {}, &Planned::suite);
    for (const Planned* test : failed) {
        Tag(Colour::Red, "[  FAILED  ] ");
        std::printf("%s: SetUpTestSuite or TearDownTestSuite\n", test->info->test_suite_name());
    }
    std::printf("\n%2d FAILED TEST %s\n", static_cast<int>(failed.size()), failed.size() == 1 ? "SUITE" : "SUITES");
}

void Console::EndLine() {
    if (!atLineStart_) std::putchar('\n');
    atLineStart_ = true;
}

void Console::RoundStart(const Round& round, const Selection& selection, std::size_t suites) {
    if (brief_) return;
    if (GTEST_FLAG_GET(repeat) != 1) std::printf("\nRepeating all tests (iteration %d) . . .\n\n", round.number);
    if (const std::string filter = GTEST_FLAG_GET(filter); filter != "*") {
        Tag(Colour::Yellow, "Note: Google Test filter = " + filter + "\n");
    }
    if (!selection.ShardNote().empty()) Tag(Colour::Yellow, selection.ShardNote() + "\n");
    if (round.seed) {
        Tag(Colour::Yellow, "Note: Randomizing tests' orders with a seed of " + std::to_string(*round.seed) + " .\n");
    }
    Tag(Colour::Green, "[==========] ");
    std::printf("Running %s from %s.\n", Tests(selection.RunCount()).c_str(), Suites(suites).c_str());
    // A round without tests to run prints no environment line, here or in `RoundEnd`.
    if (selection.RunCount() > 0 && round.SetsUp()) {
        Tag(Colour::Green, "[----------] ");
        std::printf("Global test environment set-up.\n");
    }
    std::fflush(stdout);
}

void Console::EnvironmentsSetUp(const Record& setUp) {
    for (const Part& part : setUp.parts) std::fputs(Shown(part).c_str(), stdout);
    // The round's end starts at this count, so that the parts printed here are not printed again
    // there.
    programShown_ += setUp.parts.size();
    std::fflush(stdout);
}

void Console::SuiteStart(const Planned& test, std::size_t count) {
    if (brief_) return;
    Tag(Colour::Green, "[----------] ");
    std::printf("%s from %s", Tests(count).c_str(), test.info->test_suite_name());
    if (const char* type = test.info->type_param()) std::printf(", where TypeParam = %s", type);
    std::printf("\n");
}

void Console::TestStart(const Planned& test) {
    if (brief_) return;
    Tag(Colour::Green, "[ RUN      ] ");
    std::printf("%s\n", test.name.c_str());
    std::fflush(stdout);
}

void Console::Output(std::string_view text) {
    // Besides saving a flush, this protects `back()` below, which must not be called on an empty
    // text.
    if (text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    atLineStart_ = text.back() == '\n';
}

void Console::TestEnd(const Ran& test) {
    const Verdict verdict = test.outcome.verdict;
    if (brief_ && verdict != Verdict::Failed) return;
    // The verdict has a line of its own, even after output that left one unfinished.
    EndLine();
    if (verdict == Verdict::Passed)
        Tag(Colour::Green, "[       OK ] ");
    else if (verdict == Verdict::Skipped)
        Tag(Colour::Green, "[  SKIPPED ] ");
    else
        Tag(Colour::Red, "[  FAILED  ] ");
    std::printf("%s", test.planned.name.c_str());
    if (verdict == Verdict::Failed) {
        std::printf("%s", ParameterComment(test.planned).c_str());
        if (!test.ending.empty()) std::printf(", %s", test.ending.c_str());
    }
    if (times_)
        std::printf(" (%lld ms)\n", test.outcome.elapsed);
    else
        std::printf("\n");
    std::fflush(stdout);
}

void Console::Disabled(const Planned& test) {
    if (brief_) return;
    Tag(Colour::Yellow, "[ DISABLED ] ");
    std::printf("%s\n", test.name.c_str());
    std::fflush(stdout);
}

void Console::SuiteEnd(const Planned& test, std::size_t count, long long elapsed) {
    // This closing line exists only to give the time, so without times it is left out altogether.
    if (brief_ || !times_) return;
    Tag(Colour::Green, "[----------] ");
    std::printf("%s from %s (%lld ms total)\n\n", Tests(count).c_str(), test.info->test_suite_name(), elapsed);
    std::fflush(stdout);
}

void Console::RoundEnd(const Round& round, const Selection& selection, std::size_t suites) {
    // The last output may have left a line unfinished, and in brief no verdict line need have
    // closed it.
    EndLine();
    if (!brief_ && selection.RunCount() > 0 && round.TearsDown()) {
        Tag(Colour::Green, "[----------] ");
        std::printf("Global test environment tear-down\n");
    }
    // What the tear-down recorded, and what a process other than the first told of the set-up.
    const std::vector<Part>& parts = round.program.parts;
    for (std::size_t i = programShown_; i < parts.size(); ++i) std::fputs(Shown(parts[i]).c_str(), stdout);
    // The count is kept and not reset, since `program` carries its parts from round to round. If
    // two parts were shown in round one and the list has three in round two, only the third is
    // printed.
    programShown_ = parts.size();
    Tag(Colour::Green, "[==========] ");
    std::printf("%s from %s ran.", Tests(selection.RunCount()).c_str(), Suites(suites).c_str());
    if (times_) std::printf(" (%lld ms total)", round.elapsed);
    std::printf("\n");
    Tag(Colour::Green, "[  PASSED  ] ");
    std::printf("%s.\n", Tests(Listed(round, Verdict::Passed).size()).c_str());

    const std::vector<const Ran*> skipped = Listed(round, Verdict::Skipped);
    if (!skipped.empty()) {
        Tag(Colour::Green, "[  SKIPPED ] ");
        // In brief the count stands alone, and the loop below runs over an empty list.
        std::printf(brief_ ? "%s.\n" : "%s, listed below:\n", Tests(skipped.size()).c_str());
        for (const Ran* test : brief_ ? std::vector<const Ran*>() : skipped) {
            Tag(Colour::Green, "[  SKIPPED ] ");
            std::printf("%s\n", test->planned.name.c_str());
        }
    }
    const std::vector<const Ran*> failed = Listed(round, Verdict::Failed);
    const bool passed = round.Passed();
    // The round can fail with no failed test, when only a suite's or an environment's own code
    // failed. The lines then read "0 tests, listed below:" and " 0 FAILED TESTS", and
    // `FailedSuites` names the suites, if there are any.
    if (!passed && !brief_) {
        Tag(Colour::Red, "[  FAILED  ] ");
        std::printf("%s, listed below:\n", Tests(failed.size()).c_str());
        for (const Ran* test : failed) {
            Tag(Colour::Red, "[  FAILED  ] ");
            std::printf("%s%s%s%s\n", test->planned.name.c_str(), ParameterComment(test->planned).c_str(),
                        test->ending.empty() ? "" : ", ", test->ending.c_str());
        }
        std::printf("\n%2d FAILED %s\n", static_cast<int>(failed.size()), failed.size() == 1 ? "TEST" : "TESTS");
        FailedSuites(round);
    }
    if (const std::size_t disabled = selection.DisabledCount();
        disabled > 0 && !GTEST_FLAG_GET(also_run_disabled_tests)) {
        // After a pass nothing has set the notice apart from the summary, so a blank line goes
        // first.
        if (passed) std::printf("\n");
        Tag(Colour::Yellow,
            "  YOU HAVE " + std::to_string(disabled) + " DISABLED " + (disabled == 1 ? "TEST" : "TESTS") + "\n\n");
    }
    std::fflush(stdout);
}

}  // namespace testmain

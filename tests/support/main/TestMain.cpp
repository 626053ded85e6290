// The main of every test program. Each test runs in a process of its own, so that what one test leaves in class-level
// state never reaches the next, and so that a test that ends its process before its verdict is told fails. The main
// runs each selected test as a child of its own, a few at once, and says what GoogleTest would say of them, report
// files, shuffling and repeats included. A run that names one test is GoogleTest's own, in this process, so that a
// debugger stops in it; so is a death test's run of its test again. ctest's registration adds the flag that runs even
// one test as a child, after which the main ends with a status of its own for a test that skipped, which ctest's
// SKIP_RETURN_CODE is set to: no verdict rests on what a test printed.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "support/main/Report.h"
#include "support/main/Runner.h"

namespace {

using testmain::Texts;

constexpr const char* kJobsVariable = "VINTORA_TEST_JOBS";
/// What ctest's registration adds to each test's command: it runs even one named test in a process of its own.
constexpr std::string_view kIsolatedFlag = "--vintora_test_isolated";
/// How a run of one named test ends when that test skipped; passed and failed end with GoogleTest's 0 and 1.
constexpr int kSkippedStatus = VINTORA_TEST_SKIPPED;

struct Default {
    const char* name;
    const char* value;
    /// The sanitizers read theirs as the process starts.
    bool readAtStart;
};

constexpr const char* kHelp =
    "\nThis program's main runs each selected test in a process of its own, %s=N of them at once (by default, one\n"
    "for each core, and fewer under a low limit on open files). A filter that names one test runs it in this process,\n"
    "as GoogleTest's own main does, so that a debugger stops in it:\n"
    "  gdb --args %s --gtest_filter=Suite.Test --gtest_break_on_failure\n"
    "ctest runs each test with %s, which gives even one test a process of its own, and then ends\n"
    "with %d when the test skipped.\n";

/// The settings that the tests need, here and nowhere else, so that a run from the shell behaves as one under ctest.
constexpr Default kDefaults[] = {
    {"MESA_GLES_VERSION_OVERRIDE", "3.0", false},
    // The tests' pictures are small, so Mesa draws them faster without its threads.
    {"LP_NUM_THREADS", "0", false},
#if defined(__SANITIZE_ADDRESS__)
    {"ASAN_OPTIONS", "intercept_tls_get_addr=0", true},
    {"LSAN_OPTIONS", "suppressions=" VINTORA_TEST_SUPPORT "/leaks.supp:print_suppressions=0", true},
    {"UBSAN_OPTIONS", "print_stacktrace=1", true},
#elif defined(__SANITIZE_THREAD__)
    {"TSAN_OPTIONS", "halt_on_error=1:suppressions=" VINTORA_TEST_SUPPORT "/races.supp", true},
#endif
};

/// Sets what is unset; true when the process must start again to see it.
bool SetDefaults() {
    bool restart = false;
    for (const Default& setting : kDefaults) {
        if (std::getenv(setting.name)) continue;
        setenv(setting.name, setting.value, 0);
        restart |= setting.readAtStart;
    }
    return restart;
}

/// Of what GoogleTest leaves of the arguments: the requests for help, and flags of its own that it does not know,
/// for which it shows its help too.
bool AsksForHelp(int argc, char** argv) {
    for (const std::string_view argument : std::vector<std::string_view>(argv + 1, argv + argc)) {
        if (argument == "--help" || argument == "-h" || argument == "-?" || argument == "/?") return true;
        for (const std::string_view prefix : {"--gtest", "-gtest", "/gtest"}) {
            if (argument.starts_with(prefix)) return true;
        }
    }
    return false;
}

/// A filter without patterns names one test at most, which is how a run of one test, by hand or by ctest, names it.
bool NamesOneTest(const std::string& filter) {
    return filter.find_first_of("*?:-") == std::string::npos;
}

/// What comes after `flag` in the first argument that starts with it, which is taken out of the arguments so that
/// neither GoogleTest nor a test sees it.
std::optional<std::string_view> TakeFlag(int& argc, char** argv, std::string_view flag) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (!argument.starts_with(flag)) continue;
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        return argument.substr(flag.size());
    }
    return std::nullopt;
}

std::size_t Jobs() {
    const char* text = std::getenv(kJobsVariable);
    if (!text) return std::max(1u, std::thread::hardware_concurrency());
    std::size_t jobs = 0;
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), jobs);
    if (error != std::errc() || *end || jobs < 1) {
        throw std::invalid_argument(std::string(kJobsVariable) + " must be a number of processes, not '" + text + "'");
    }
    return jobs;
}

/// What the main told a test's process of itself.
struct Parent {
    pid_t id = 0;
    int outcome = -1;
};

/// From the child's flag, which names the main and the descriptor for the outcome.
Parent ParentOf(std::string_view value) {
    Parent parent;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parent.id);
    if (error == std::errc() && end != value.data() + value.size() && *end == ':') {
        std::from_chars(end + 1, value.data() + value.size(), parent.outcome);
    }
    return parent;
}

/// A test's own process: it ends with its main, even when the main has already gone, and tells it the outcome.
int RunAsChild(const Parent& parent, int argc, char** argv) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent.id) return 1;
    // What the test starts does not inherit the pipe for its outcome.
    if (parent.outcome >= 0) fcntl(parent.outcome, F_SETFD, FD_CLOEXEC);
    testing::InitGoogleMock(&argc, argv);
    if (parent.outcome >= 0) testmain::ReportTo(parent.outcome);
    return RUN_ALL_TESTS();
}

std::size_t SuitesThatRun(const std::vector<testmain::Planned>& order) {
    std::set<int> suites;
    for (const testmain::Planned& test : order) {
        if (test.runs) suites.insert(test.suite);
    }
    return suites.size();
}

/// GoogleTest's listing of the test that a filter without patterns names, made without a process of its own: the
/// test of that full name, if there is one, unless the tests are sharded.
std::optional<std::string> ListingOfOne(const std::string& name) {
    if (std::getenv("GTEST_TOTAL_SHARDS") || std::getenv("GTEST_SHARD_INDEX")) return std::nullopt;
    const testing::UnitTest& program = *testing::UnitTest::GetInstance();
    for (int i = 0; i < program.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *program.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const char* const test = suite.GetTestInfo(j)->name();
            if (name == std::string(suite.name()) + "." + test)
                return std::string(suite.name()) + ".\n  " + test + "\n";
        }
    }
    return "";
}

/// Whether the round's one test skipped, by itself or by the environments' set-up.
bool SkippedAlone(const testmain::Round& round) {
    return round.program.Skipped() || std::ranges::any_of(round.tests, [](const testmain::Ran& test) {
               return test.outcome.verdict == testmain::Verdict::Skipped;
           });
}

/// GoogleTest's own run, in this process; for a test `alone`, a skip has a status of its own.
int RunHere(bool alone) {
    const int status = RUN_ALL_TESTS();
    const testing::UnitTest& program = *testing::UnitTest::GetInstance();
    const bool skipped = program.skipped_test_count() > 0 || program.ad_hoc_test_result().Skipped();
    return alone && status == 0 && skipped ? kSkippedStatus : status;
}

/// The process while it runs ctest's tests itself, and not a death test's process forked from it.
std::atomic<pid_t> runsCtestsTests = 0;

/// Fails an end of the process while it runs ctest's tests itself, as the end of a test's own process fails, with the
/// line that the main shows of one: the status that was asked for might read as a pass or a skip.
void FailAnEarlyEnd(int status, void*) {
    if (runsCtestsTests.exchange(0) != getpid()) return;
    const testing::UnitTest& program = *testing::UnitTest::GetInstance();
    const testing::TestInfo* const test = program.current_test_info();
    const testing::TestSuite* const suite = program.current_test_suite();
    // Outside a test and its suite, in an environment's set-up or tear-down, there is only the process to name.
    const std::string name = test    ? std::string(test->test_suite_name()) + "." + test->name() + ","
                             : suite ? std::string(suite->name()) + ","
                                     : "The tests' process";
    const std::string ending = status == 0 ? "ended without a result" : "exited with status " + std::to_string(status);
    std::printf("[  FAILED  ] %s %s\n", name.c_str(), ending.c_str());
    std::fflush(nullptr);
    std::_Exit(1);
}

/// RunHere for ctest, where a test that ends the process fails, as in a process of its own.
int RunHereToTheEnd(bool alone) {
    on_exit(FailAnEarlyEnd, nullptr);
    // Which status was asked for is not told.
    at_quick_exit([] { FailAnEarlyEnd(0, nullptr); });
    runsCtestsTests = getpid();
    const int status = RunHere(alone);
    runsCtestsTests = 0;
    return status;
}

/// Each selected test in a process of its own, or GoogleTest's own run when none is. `isolated` when ctest runs it.
int RunIsolated(const Texts& command, bool isolated) {
    // ctest runs one test, whose skip then has a status of its own.
    const bool alone = isolated && GTEST_FLAG_GET(repeat) == 1 && NamesOneTest(GTEST_FLAG_GET(filter));
    const std::size_t jobs = testmain::JobsWithinTheLimit(Jobs());
    if (jobs == 0) {
        // GoogleTest's own main would run: so do the tests, in this process.
        std::fprintf(stderr,
                     "The limit on open files leaves no room for a test's process: the tests run in this one\n");
        return isolated ? RunHereToTheEnd(alone) : RunHere(alone);
    }
    const std::optional<std::string> one = alone ? ListingOfOne(GTEST_FLAG_GET(filter)) : std::nullopt;
    const auto [listing, listed] = one ? std::pair(*one, 0) : testmain::Listing(command);
    if (listed != 0) {
        // GoogleTest has said why, for example of a shard setting that is wrong.
        std::fputs(listing.c_str(), stdout);
        return listed;
    }
    const testmain::Selection selection(listing);
    const int repeat = GTEST_FLAG_GET(repeat);
    if (selection.RunCount() == 0 && repeat == 1) return RunHere(false);
    // A child runs one test, which a shard of its own would leave out.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    const std::optional<testmain::ReportFile> report = testmain::AskedReport(command.front());
    testmain::Console console;
    // What GoogleTest's UnitTest::random_seed() gives in each round, shuffled or not.
    int seed = testmain::FirstSeed();
    const bool shuffled = GTEST_FLAG_GET(shuffle);
    testmain::Record program;
    bool passed = true, skipped = false;
    for (int number = 1; repeat < 0 || number <= repeat; ++number) {
        testmain::Round round{number, number == 1, number == repeat, std::nullopt, testmain::EpochMilliseconds()};
        if (shuffled) round.seed = seed;
        const std::vector<testmain::Planned> order = selection.InOrder(round.seed);
        const std::size_t suites = SuitesThatRun(order);
        const auto start = std::chrono::steady_clock::now();
        console.RoundStart(round, selection, suites);
        Texts children = command;
        children.push_back("--gtest_random_seed=" + std::to_string(seed));
        // Under --gtest_fail_fast nothing runs after the test that fails first.
        round.tests =
            testmain::RunRound(order, children, GTEST_FLAG_GET(fail_fast) ? 1 : jobs, round, program, console);
        round.program = program;
        round.elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        console.RoundEnd(round, selection, suites);
        if (report) testmain::WriteReport(*report, round);
        passed &= round.Passed();
        skipped = alone && SkippedAlone(round);
        if (shuffled) seed = testmain::NextSeed(seed);
    }
    return !passed ? 1 : skipped ? kSkippedStatus : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A standard stream that the main was started without would take the first descriptor that it opens, such as the
    // pipe for a test's outcome.
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) < 0 && errno == EBADF) open("/dev/null", O_RDWR);
    }
    // An ignored SIGCHLD, which a parent can hand down, would reap the tests' processes before they are waited for.
    std::signal(SIGCHLD, SIG_DFL);
    if (SetDefaults()) execv("/proc/self/exe", argv);
    // Keeps stdout in step with stderr when both go into one pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    if (const std::optional<std::string_view> child = TakeFlag(argc, argv, testmain::kChildFlag)) {
        return RunAsChild(ParentOf(*child), argc, argv);
    }
    const bool isolated = TakeFlag(argc, argv, kIsolatedFlag).has_value();
    // The children get the same arguments, and these after them: GoogleTest takes the last of a flag given twice.
    Texts command(argv, argv + argc);
    for (const char* flag :
         {"--gtest_color=no", "--gtest_brief=0", "--gtest_repeat=1", "--gtest_output=", "--gtest_shuffle=0"}) {
        command.emplace_back(flag);
    }
    testing::InitGoogleMock(&argc, argv);
    if (AsksForHelp(argc, argv)) {
        std::printf(kHelp, kJobsVariable, command.front().c_str(), kIsolatedFlag.data(), kSkippedStatus);
        return 0;
    }
    // A listing, a death test's run of its test again, and one test named by hand are GoogleTest's own.
    if (GTEST_FLAG_GET(list_tests) || !GTEST_FLAG_GET(internal_run_death_test).empty() ||
        (!isolated && NamesOneTest(GTEST_FLAG_GET(filter)))) {
        return RUN_ALL_TESTS();
    }
    try {
        return RunIsolated(command, isolated);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}

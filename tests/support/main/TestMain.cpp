// The main of every test program. Each test runs in a process of its own, so that what one test leaves in class-level
// state never reaches the next, and so that a test that ends its process before its verdict is told fails. The main
// runs each selected test as a child of its own, a few at once, and says what GoogleTest would say of them, report
// files, shuffling and repeats included. ctest runs one test per call, named by the filter; the main then ends with a
// status of its own for a test that skipped, which ctest's SKIP_RETURN_CODE is set to: no verdict rests on what a
// test printed.

#include <algorithm>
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
/// How a run of one named test ends when that test skipped; passed and failed end with GoogleTest's 0 and 1.
constexpr int kSkippedStatus = VINTORA_TEST_SKIPPED;

struct Default {
    const char* name;
    const char* value;
    /// The sanitizers read theirs as the process starts.
    bool readAtStart;
};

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

/// A filter without patterns names one test at most, which is how ctest runs each.
bool NamesOneTest(const std::string& filter) {
    return filter.find_first_of("*?:-") == std::string::npos;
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

/// Takes the child's flag out of the arguments, so that neither GoogleTest nor a test sees it.
std::optional<Parent> TakeChildFlag(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (!argument.starts_with(testmain::kChildFlag)) continue;
        const std::string_view value = argument.substr(testmain::kChildFlag.size());
        Parent parent;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parent.id);
        if (error == std::errc() && end != value.data() + value.size() && *end == ':') {
            std::from_chars(end + 1, value.data() + value.size(), parent.outcome);
        }
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        return parent;
    }
    return std::nullopt;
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
            if (name == std::string(suite.name()) + "." + test) return std::string(suite.name()) + ".\n  " + test + "\n";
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

/// Each selected test in a process of its own, or GoogleTest's own run when none is. `alone` when the filter names
/// one test, whose skip then has a status of its own.
int RunIsolated(const Texts& command, bool alone) {
    const std::size_t jobs = Jobs();
    const std::optional<std::string> one = alone ? ListingOfOne(GTEST_FLAG_GET(filter)) : std::nullopt;
    const auto [listing, listed] = one ? std::pair(*one, 0) : testmain::Listing(command);
    if (listed != 0) {
        // GoogleTest has said why, for example of a shard setting that is wrong.
        std::fputs(listing.c_str(), stdout);
        return listed;
    }
    const testmain::Selection selection(listing);
    const int repeat = GTEST_FLAG_GET(repeat);
    if (selection.RunCount() == 0 && repeat == 1) return RUN_ALL_TESTS();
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
    if (const std::optional<Parent> parent = TakeChildFlag(argc, argv)) return RunAsChild(*parent, argc, argv);
    // The children get the same arguments, and these after them: GoogleTest takes the last of a flag given twice.
    Texts command(argv, argv + argc);
    for (const char* flag :
         {"--gtest_color=no", "--gtest_brief=0", "--gtest_repeat=1", "--gtest_output=", "--gtest_shuffle=0"}) {
        command.emplace_back(flag);
    }
    testing::InitGoogleMock(&argc, argv);
    if (AsksForHelp(argc, argv)) {
        std::printf(
            "Each selected test runs in a process of its own; %s=N runs N of them at once (by default, one "
            "for each core).\n",
            kJobsVariable);
        return 0;
    }
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    try {
        return RunIsolated(command, GTEST_FLAG_GET(repeat) == 1 && NamesOneTest(GTEST_FLAG_GET(filter)));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}

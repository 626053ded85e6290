// The main of every test program. Each test runs in a process of its own, so that what one test leaves in class-level
// state never reaches the next. ctest runs one test per call, which runs here as it stands; a whole run or a filter
// runs each selected test as a child of its own, a few at once, and reports as GoogleTest does.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Texts = std::vector<std::string>;

constexpr const char* kJobsVariable = "VINTORA_TEST_JOBS";

struct Default {
    const char* name;
    const char* value;
    /// The sanitizers read theirs as the process starts.
    bool readAtStart;
};

/// The settings that the tests need, as the test presets give them, so that a run from the shell behaves as one under
/// ctest.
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

int NumberFrom(const char* variable, int otherwise) {
    const char* text = std::getenv(variable);
    return text ? std::atoi(text) : otherwise;
}

std::string Plural(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string SignalName(int signal) {
    const char* abbreviation = sigabbrev_np(signal);
    return abbreviation ? "SIG" + std::string(abbreviation) + " (" + strsignal(signal) + ")" : std::to_string(signal);
}

/// This program again, with `extra` after `command`, its stdout and stderr into one pipe, and nothing on its stdin.
struct Child {
    Child(Texts command, const std::string& extra) {
        command.push_back(extra);
        std::vector<char*> pointers;
        for (std::string& text : command) pointers.push_back(text.data());
        pointers.push_back(nullptr);
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        const int failure = posix_spawn(&id, "/proc/self/exe", &actions, nullptr, pointers.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        output = ends[0];
        if (failure != 0) throw std::runtime_error("cannot start " + command[0] + ": " + strerror(failure));
    }

    pid_t id = -1;
    int output = -1;
};

/// The whole output of a child, and its wait status.
std::pair<std::string, int> RunToEnd(const Child& child) {
    std::string output;
    char buffer[65536];
    for (ssize_t count; (count = read(child.output, buffer, sizeof buffer)) != 0;) {
        if (count > 0)
            output.append(buffer, count);
        else if (errno != EINTR)
            break;
    }
    close(child.output);
    int status = 0;
    while (waitpid(child.id, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("cannot wait for " + std::to_string(child.id));
    }
    return {output, status};
}

bool IsDisabled(std::string_view test) {
    for (std::size_t at = test.find("DISABLED_"); at != test.npos; at = test.find("DISABLED_", at + 1)) {
        if (at == 0 || test[at - 1] == '.' || test[at - 1] == '/') return true;
    }
    return false;
}

/// The full names in a test listing, where a suite's line ends with a dot and its tests follow, indented. Either may
/// have a comment with its parameter after it.
Texts ListedTests(std::string_view listing) {
    Texts tests;
    std::string suite;
    while (!listing.empty()) {
        const std::string_view line = listing.substr(0, listing.find('\n'));
        listing.remove_prefix(std::min(line.size() + 1, listing.size()));
        const std::string_view name = line.substr(0, line.find(' ', 2));
        if (!line.starts_with(' '))
            suite = name.ends_with('.') ? name : "";
        else if (line.starts_with("  ") && !suite.empty())
            tests.push_back(suite + std::string(name.substr(2)));
    }
    return tests;
}

/// The tests that GoogleTest would run, its sharding included, each by its full name.
Texts SelectedTests(const Texts& command) {
    const auto [listing, status] = RunToEnd(Child(command, "--gtest_list_tests"));
    if (status != 0) throw std::runtime_error(listing + "\ncannot list the tests");
    const int shards = std::max(1, NumberFrom("GTEST_TOTAL_SHARDS", 1)), shard = NumberFrom("GTEST_SHARD_INDEX", 0);
    Texts tests;
    int runnable = 0;
    for (std::string& test : ListedTests(listing)) {
        if (IsDisabled(test) && !GTEST_FLAG_GET(also_run_disabled_tests)) continue;
        if (runnable++ % shards == shard) tests.push_back(std::move(test));
    }
    return tests;
}

enum class Verdict { None, Passed, Failed, Skipped };

/// One test in a process of its own, and what of its output is still to be shown.
struct Run {
    std::string test;
    pid_t id = -1;
    int output = -1;
    /// Readable once the process has ended.
    int exits = -1;
    Clock::time_point start;
    std::string partial;
    std::string shown;
    bool announced = false;
    /// Where the output has got to: before the test's start, in the test, or in the report after its end.
    enum class Part { Before, Test, After } part = Part::Before;
    /// What the child's report said; once ended, what the run comes to, and how it ended if that was not the usual.
    Verdict verdict = Verdict::None;
    bool ended = false;
    std::string ending;
    long milliseconds = 0;

    bool IsRunning() const { return id >= 0 && !ended; }
};

Verdict VerdictOf(std::string_view line) {
    if (line.starts_with("[       OK ] ")) return Verdict::Passed;
    if (line.starts_with("[  FAILED  ] ")) return Verdict::Failed;
    if (line.starts_with("[  SKIPPED ] ")) return Verdict::Skipped;
    return Verdict::None;
}

/// The lines of the child's own report around the test: "[----------]", the summary, the filter's note.
bool IsReportLine(std::string_view line) {
    return (line.size() >= 12 && line[0] == '[' && line[11] == ']') || line.empty() || line.starts_with("Note: ") ||
           line.starts_with("  YOU HAVE ") || line.ends_with("FAILED TEST") || line.ends_with("FAILED TESTS");
}

/// Keeps what the test printed, and what else does not belong to the child's report, such as a sanitizer's.
void Take(Run& run, std::string_view line) {
    if (run.part == Run::Part::Before && line.starts_with("[ RUN      ] ")) {
        run.part = Run::Part::Test;
    } else if (run.part == Run::Part::Test && VerdictOf(line) != Verdict::None) {
        run.part = Run::Part::After;
        run.verdict = VerdictOf(line);
    } else if (run.part == Run::Part::Test || !IsReportLine(line)) {
        run.shown.append(line).push_back('\n');
    }
}

/// Takes the last line, unfinished as it may be, and reads no more.
void CloseOutput(Run& run) {
    if (!run.partial.empty()) Take(run, std::exchange(run.partial, {}));
    close(std::exchange(run.output, -1));
}

/// Takes what there is to read; at the end of the output, the last line too.
void Read(Run& run) {
    char buffer[65536];
    ssize_t count;
    while ((count = read(run.output, buffer, sizeof buffer)) > 0) run.partial.append(buffer, count);
    for (std::size_t end; (end = run.partial.find('\n')) != std::string::npos; run.partial.erase(0, end + 1)) {
        Take(run, std::string_view(run.partial).substr(0, end));
    }
    if (count == 0 || (errno != EAGAIN && errno != EINTR)) CloseOutput(run);
}

/// How a child ended when that was not by the test's own pass, failure or skip, with which GoogleTest ends with 1.
std::string UnusualEnding(int status, Verdict said) {
    if (WIFSIGNALED(status)) return ", killed by " + SignalName(WTERMSIG(status));
    const int code = WEXITSTATUS(status);
    if (code != 0 && !(code == 1 && said == Verdict::Failed)) return ", exited with status " + std::to_string(code);
    if (said == Verdict::None) return ", ended without a result";
    return {};
}

void Judge(Run& run, int status) {
    run.ended = true;
    run.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - run.start).count();
    run.ending = UnusualEnding(status, run.verdict);
    if (!run.ending.empty()) run.verdict = Verdict::Failed;
}

/// Prints what there is of the run: in brief, only a failed one's, once it has ended.
void Show(Run& run) {
    const bool brief = GTEST_FLAG_GET(brief);
    if (brief && !(run.ended && run.verdict == Verdict::Failed)) return;
    if (!run.announced && !brief) std::printf("[ RUN      ] %s\n", run.test.c_str());
    run.announced = true;
    std::fputs(std::exchange(run.shown, {}).c_str(), stdout);
    if (run.ended) {
        const char* tag = run.verdict == Verdict::Passed    ? "[       OK ]"
                          : run.verdict == Verdict::Skipped ? "[  SKIPPED ]"
                                                            : "[  FAILED  ]";
        std::printf("%s %s%s (%ld ms)\n", tag, run.test.c_str(), run.ending.c_str(), run.milliseconds);
    }
    std::fflush(stdout);
}

void Start(Run& run, const Texts& command) {
    const Child child(command, "--gtest_filter=" + run.test);
    run.id = child.id;
    run.output = child.output;
    // glibc 2.36 declares pidfd_open without C linkage.
    run.exits = static_cast<int>(syscall(SYS_pidfd_open, child.id, 0));
    run.start = Clock::now();
    fcntl(run.output, F_SETFL, O_NONBLOCK);
    if (run.exits < 0) throw std::runtime_error("cannot watch a child process");
}

/// Waits until a running test prints or ends, and takes that.
void Await(std::vector<Run>& runs) {
    std::vector<pollfd> waits;
    for (const Run& run : runs) {
        if (!run.IsRunning()) continue;
        if (run.output >= 0) waits.push_back({run.output, POLLIN, 0});
        waits.push_back({run.exits, POLLIN, 0});
    }
    if (waits.empty()) return;
    poll(waits.data(), waits.size(), -1);
    for (Run& run : runs) {
        if (!run.IsRunning()) continue;
        if (run.output >= 0) Read(run);
        int status = 0;
        const pid_t ended = waitpid(run.id, &status, WNOHANG);
        if (ended < 0 && errno != EINTR) throw std::runtime_error("cannot wait for " + run.test);
        if (ended != run.id) continue;
        // What the test started may still hold the pipe: read what is there, and no more.
        if (run.output >= 0) Read(run);
        if (run.output >= 0) CloseOutput(run);
        close(run.exits);
        Judge(run, status);
    }
}

/// Runs each test in a child, `jobs` at once, and shows each one's output whole and in order. Once one has failed
/// under --gtest_fail_fast, those not yet started are skipped.
std::vector<Run> RunEach(const Texts& tests, const Texts& command, std::size_t jobs) {
    std::vector<Run> runs(tests.size());
    for (std::size_t i = 0; i < tests.size(); ++i) runs[i].test = tests[i];
    // Leaves no test running when the run cannot go on.
    struct Stopper {
        std::vector<Run>& runs;
        ~Stopper() {
            for (const Run& run : runs) {
                if (!run.IsRunning()) continue;
                kill(run.id, SIGKILL);
                waitpid(run.id, nullptr, 0);
            }
        }
    } stopper{runs};
    std::size_t started = 0, shown = 0;
    bool failed = false;
    const auto running = [&] { return static_cast<std::size_t>(std::ranges::count_if(runs, &Run::IsRunning)); };
    while (shown < runs.size()) {
        for (; started < runs.size() && running() < jobs; ++started) {
            Run& run = runs[started];
            if (failed && GTEST_FLAG_GET(fail_fast)) {
                run.verdict = Verdict::Skipped;
                run.ended = true;
            } else {
                Start(run, command);
            }
        }
        Await(runs);
        for (; shown < started; ++shown) {
            Show(runs[shown]);
            if (!runs[shown].ended) break;
            failed |= runs[shown].verdict == Verdict::Failed;
        }
    }
    return runs;
}

void ListBelow(const char* tag, const std::vector<Run>& runs, Verdict verdict) {
    Texts names;
    for (const Run& run : runs) {
        if (run.verdict == verdict) names.push_back(run.test + run.ending);
    }
    if (names.empty()) return;
    std::printf("%s %s, listed below:\n", tag, Plural(names.size(), "test").c_str());
    for (const std::string& name : names) std::printf("%s %s\n", tag, name.c_str());
}

/// One round over the tests, with GoogleTest's opening and closing lines; true when none failed.
bool RunOnce(const Texts& tests, const Texts& command, std::size_t jobs) {
    std::set<std::string> suites;
    for (const std::string& test : tests) suites.insert(test.substr(0, test.find('.')));
    const std::string counts = Plural(tests.size(), "test") + " from " + Plural(suites.size(), "test suite");
    if (GTEST_FLAG_GET(filter) != "*") std::printf("Note: Google Test filter = %s\n", GTEST_FLAG_GET(filter).c_str());
    std::printf("[==========] Running %s.\n[----------] Global test environment set-up.\n", counts.c_str());
    const Clock::time_point start = Clock::now();

    const std::vector<Run> runs = RunEach(tests, command, jobs);
    const auto total = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    std::printf("[----------] Global test environment tear-down\n[==========] %s ran. (%ld ms total)\n", counts.c_str(),
                static_cast<long>(total));
    const auto count = [&](Verdict verdict) { return std::ranges::count(runs, verdict, &Run::verdict); };
    std::printf("[  PASSED  ] %s.\n", Plural(count(Verdict::Passed), "test").c_str());
    ListBelow("[  SKIPPED ]", runs, Verdict::Skipped);
    ListBelow("[  FAILED  ]", runs, Verdict::Failed);
    if (const auto failures = count(Verdict::Failed)) {
        std::printf("\n%2d FAILED %s\n", static_cast<int>(failures), failures == 1 ? "TEST" : "TESTS");
    }
    std::fflush(stdout);
    return count(Verdict::Failed) == 0;
}

/// Each selected test in a process of its own, or all here when there is one at most.
int RunIsolated(const Texts& command) {
    const std::size_t jobs = Jobs();
    const Texts tests = SelectedTests(command);
    const int repeat = GTEST_FLAG_GET(repeat);
    if (tests.size() <= 1 && repeat == 1) return RUN_ALL_TESTS();
    // A child runs one test, which a shard of its own would leave out.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    if (!GTEST_FLAG_GET(output).empty()) {
        std::fprintf(stderr, "No report file is written when the tests run in processes of their own\n");
    }
    bool passed = true;
    for (int round = 1; repeat < 0 || round <= repeat; ++round) {
        if (repeat != 1) std::printf("\nRepeating all tests (iteration %d) . . .\n\n", round);
        passed &= RunOnce(tests, command, jobs);
    }
    return passed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // An ignored SIGCHLD, which a parent can hand down, would reap the tests' processes before they are waited for.
    std::signal(SIGCHLD, SIG_DFL);
    if (SetDefaults()) execv("/proc/self/exe", argv);
    // Keeps stdout in step with stderr when both go into one pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    // The children get the same arguments, and these after them: GoogleTest takes the last of a flag given twice.
    Texts command(argv, argv + argc);
    for (const char* flag : {"--gtest_color=no", "--gtest_brief=0", "--gtest_repeat=1", "--gtest_output="}) {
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
    if (GTEST_FLAG_GET(list_tests) || (GTEST_FLAG_GET(repeat) == 1 && NamesOneTest(GTEST_FLAG_GET(filter)))) {
        return RUN_ALL_TESTS();
    }
    try {
        return RunIsolated(command);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}

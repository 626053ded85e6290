#include "support/main/Runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utf8cpp/utf8.h>

namespace testmain {
namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

std::string SignalName(int signal) {
    const char* abbreviation = sigabbrev_np(signal);
    return abbreviation ? "SIG" + std::string(abbreviation) + " (" + strsignal(signal) + ")" : std::to_string(signal);
}

/// Owns a descriptor, so that none is left open when the run cannot go on.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        return *this;
    }
    ~Descriptor() { Close(); }

    int Get() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0; }
    void Close() {
        if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
    }

private:
    int descriptor_ = -1;
};

std::string ChildFlag(bool withOutcome) {
    const std::string flag = std::string(kChildFlag) + std::to_string(getpid());
    return withOutcome ? flag + ":" + std::to_string(kOutcomeDescriptor) : flag;
}

struct Child {
    pid_t id = -1;
    Descriptor output;
};

/// This program again, with `extra` after `command`, its stdout and stderr into one pipe and nothing on its stdin;
/// `outcome`, when there is one, is its descriptor 3.
Child Spawn(Texts command, const Texts& extra, const Descriptor* outcome) {
    command.insert(command.end(), extra.begin(), extra.end());
    command.push_back(ChildFlag(outcome != nullptr));
    std::vector<char*> pointers;
    for (std::string& text : command) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) Fail("cannot make a pipe");
    Child child{-1, Descriptor(ends[0])};
    const Descriptor writing(ends[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    if (outcome) posix_spawn_file_actions_adddup2(&actions, outcome->Get(), kOutcomeDescriptor);
    const int failure = posix_spawn(&child.id, "/proc/self/exe", &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        errno = failure;
        Fail("cannot start " + command[0]);
    }
    return child;
}

int WaitFor(pid_t id) {
    int status = 0;
    while (waitpid(id, &status, 0) < 0) {
        if (errno != EINTR) Fail("cannot wait for process " + std::to_string(id));
    }
    return status;
}

/// A file in memory for a test's outcome; never descriptor 3, which a copy onto itself would leave closed in the child.
Descriptor OutcomeFile() {
    Descriptor file(memfd_create("outcome", MFD_CLOEXEC));
    if (file.Get() == kOutcomeDescriptor) file = Descriptor(fcntl(file.Get(), F_DUPFD_CLOEXEC, kOutcomeDescriptor + 1));
    if (!file.IsOpen()) Fail("cannot make a file for a test's outcome");
    return file;
}

std::string WholeFile(const Descriptor& file) {
    std::string text;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t count = pread(file.Get(), buffer, sizeof buffer, at);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return text;
        text.append(buffer, count);
        at += count;
    }
}

/// What a report keeps of the output of a test that ended its process: its end, which says the most.
constexpr std::size_t kKeptOutput = 64 * 1024;

/// Valid UTF-8, as a report must be, with U+FFFD for what is not.
std::string AsUtf8(std::string_view text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    return valid;
}

/// How a process ended when that was not by what it told, with which GoogleTest ends with 1 on a failure.
std::string UnusualEnding(int status, const std::optional<Outcome>& outcome) {
    if (WIFSIGNALED(status)) return "killed by " + SignalName(WTERMSIG(status));
    const int code = WEXITSTATUS(status);
    const bool toldOfAFailure =
        outcome && (outcome->verdict == Verdict::Failed || outcome->suiteFailed || outcome->programFailed);
    if (code != 0 && !(code == 1 && toldOfAFailure)) {
        return "exited with status " + std::to_string(code);
    }
    if (!outcome) return "ended without a result";
    return {};
}

/// One test, in a process of its own or none.
struct Run {
    Planned planned;
    pid_t id = -1;
    Descriptor output;
    /// Readable once the process has ended.
    Descriptor exits;
    Descriptor outcome;
    Clock::time_point started;
    long long startedAt = 0;
    /// What it printed and is still to be shown, and after that its last `kKeptOutput` bytes.
    std::string text;
    std::size_t shown = 0;
    bool cut = false;
    bool announced = false, ended = false;
    Ran ran;

    bool IsRunning() const { return id >= 0 && !ended; }
};

void Start(Run& run, const Texts& command) {
    run.outcome = OutcomeFile();
    Child child = Spawn(command, {"--gtest_filter=" + run.planned.name}, &run.outcome);
    run.id = child.id;
    run.output = std::move(child.output);
    run.started = Clock::now();
    run.startedAt = EpochMilliseconds();
    fcntl(run.output.Get(), F_SETFL, O_NONBLOCK);
    // glibc 2.36 declares pidfd_open without C linkage.
    run.exits = Descriptor(static_cast<int>(syscall(SYS_pidfd_open, child.id, 0)));
    if (!run.exits.IsOpen()) Fail("cannot watch a test's process");
}

/// Takes what there is to read; at the end of the output, closes it.
void Read(Run& run) {
    char buffer[65536];
    ssize_t count;
    while ((count = read(run.output.Get(), buffer, sizeof buffer)) > 0) run.text.append(buffer, count);
    if (count == 0 || (errno != EAGAIN && errno != EINTR)) run.output.Close();
}

/// The verdict from what the process told of its test, and from how it ended.
void Judge(Run& run, int status) {
    std::optional<Outcome> outcome = Decode(WholeFile(run.outcome));
    run.outcome.Close();
    if (outcome && outcome->test != run.planned.name) outcome.reset();
    Ran& ran = run.ran;
    ran.planned = run.planned;
    ran.ending = UnusualEnding(status, outcome);
    if (outcome) {
        ran.outcome = std::move(*outcome);
    } else {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - run.started);
        ran.outcome = Outcome{run.planned.name, Verdict::Failed, elapsed.count(), run.startedAt};
    }
    if (!ran.ending.empty()) {
        // A report then says why, with what the test printed.
        ran.outcome.verdict = Verdict::Failed;
        const std::string summary = "Process " + ran.ending;
        const bool cut = run.cut || run.text.size() > kKeptOutput;
        const std::string_view kept =
            std::string_view(run.text).substr(run.text.size() - std::min(run.text.size(), kKeptOutput));
        const std::string printed = (cut ? "\nThe end of its output:\n" : "\n") + AsUtf8(kept);
        ran.outcome.parts.push_back({false, run.planned.info->file(), run.planned.info->line(),
                                     run.text.empty() ? summary : summary + printed, summary});
    }
    run.ended = true;
}

/// Waits until a running test prints or ends, and takes that.
void Await(std::vector<Run>& runs) {
    std::vector<pollfd> waits;
    for (const Run& run : runs) {
        if (!run.IsRunning()) continue;
        if (run.output.IsOpen()) waits.push_back({run.output.Get(), POLLIN, 0});
        waits.push_back({run.exits.Get(), POLLIN, 0});
    }
    if (waits.empty()) return;
    if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) Fail("cannot wait for the tests");
    for (Run& run : runs) {
        if (!run.IsRunning()) continue;
        if (run.output.IsOpen()) Read(run);
        int status = 0;
        const pid_t ended = waitpid(run.id, &status, WNOHANG);
        if (ended < 0 && errno != EINTR) Fail("cannot wait for " + run.planned.name);
        if (ended != run.id) continue;
        // What the test started may still hold the pipe: read what is there, and no more.
        if (run.output.IsOpen()) Read(run);
        run.output.Close();
        run.exits.Close();
        Judge(run, status);
    }
}

/// As GoogleTest skips the tests after one that failed: each is started, skipped where it stands with no time, and
/// ended.
void SkipAfterFailure(Run& run) {
    run.ended = true;
    run.ran = {run.planned, Outcome{run.planned.name, Verdict::Skipped}};
    run.ran.outcome.parts.push_back({true, run.planned.info->file(), run.planned.info->line(), "", ""});
    run.text =
        testing::internal::FormatFileLocation(run.planned.info->file(), run.planned.info->line()) + " Skipped\n\n";
}

/// Where a suite's tests lie in the order, and how many of them run.
struct Block {
    std::size_t first = 0, last = 0, runs = 0;
    Span span;
};

std::vector<Block*> Blocks(const std::vector<Planned>& order, std::vector<Block>& blocks) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || order[i].suite != order[i - 1].suite) blocks.push_back({i, i});
        blocks.back().last = i;
        blocks.back().runs += order[i].runs;
    }
    std::vector<Block*> of;
    for (Block& block : blocks) {
        for (std::size_t i = block.first; i <= block.last; ++i) of.push_back(&block);
    }
    return of;
}

}  // namespace

std::pair<std::string, int> Listing(const Texts& command) {
    const Child child = Spawn(command, {"--gtest_list_tests"}, nullptr);
    std::string listing;
    char buffer[65536];
    for (ssize_t count; (count = read(child.output.Get(), buffer, sizeof buffer)) != 0;) {
        if (count > 0)
            listing.append(buffer, count);
        else if (errno != EINTR)
            break;
    }
    const int status = WaitFor(child.id);
    return {listing, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

std::vector<Ran> RunRound(const std::vector<Planned>& order, const Texts& command, std::size_t jobs, Console& console) {
    std::vector<Run> runs(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) runs[i].planned = order[i];
    std::vector<Block> storage;
    const std::vector<Block*> blocks = Blocks(order, storage);
    std::size_t started = 0, shown = 0;
    bool failed = false;
    const auto running = [&] { return static_cast<std::size_t>(std::ranges::count_if(runs, &Run::IsRunning)); };
    while (shown < runs.size()) {
        for (; started < runs.size() && running() < jobs; ++started) {
            Run& run = runs[started];
            if (!run.planned.runs) {
                run.ended = true;
                run.ran = {run.planned, Outcome{run.planned.name, Verdict::NotRun}};
            } else if (failed && GTEST_FLAG_GET(fail_fast)) {
                SkipAfterFailure(run);
            } else {
                Start(run, command);
            }
        }
        Await(runs);
        for (; shown < started; ++shown) {
            Run& run = runs[shown];
            Block& block = *blocks[shown];
            if (block.runs == 0) continue;
            if (!run.announced) {
                if (shown == block.first) console.SuiteStart(run.planned, block.runs);
                // GoogleTest says nothing of a disabled test once it is skipping.
                if (run.planned.runs)
                    console.TestStart(run.planned);
                else if (!failed || !GTEST_FLAG_GET(fail_fast))
                    console.Disabled(run.planned);
                run.announced = true;
            }
            console.Output(std::string_view(run.text).substr(run.shown));
            if (run.text.size() > kKeptOutput) {
                run.text.erase(0, run.text.size() - kKeptOutput);
                run.cut = true;
            }
            run.shown = run.text.size();
            if (!run.ended) break;
            if (run.planned.runs) {
                console.TestEnd(run.ran);
                block.span.Add(run.ran.outcome);
                failed |= !Passed(run.ran);
            }
            // The report keeps what a test printed only where it says why the test failed.
            std::string().swap(run.text);
            if (shown == block.last) console.SuiteEnd(run.planned, block.runs, block.span.Length());
        }
    }
    std::vector<Ran> ran;
    for (Run& run : runs) ran.push_back(std::move(run.ran));
    return ran;
}

}  // namespace testmain

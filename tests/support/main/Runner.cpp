#include "support/main/Runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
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

/// Its reading and writing ends, which what this program starts does not inherit.
std::pair<Descriptor, Descriptor> Pipe(const std::string& purpose) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) Fail("cannot make a pipe for " + purpose);
    return {Descriptor(ends[0]), Descriptor(ends[1])};
}

/// Where a test's process finds the pipe for its outcome: a descriptor that a test is unlikely to touch, since the
/// files that it opens take the lowest free ones, and one that the limit on open files allows.
int OutcomeDescriptor() {
    constexpr rlim_t kHighest = 1023;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur > kHighest) return kHighest;
    return static_cast<int>(std::max<rlim_t>(limit.rlim_cur, 4) - 1);
}

/// What a running test holds of the main's descriptors: the pipes for its outcome and its output, and its process.
/// While it starts, it holds both ends of the two pipes.
constexpr std::size_t kPerTest = 3;
constexpr std::size_t kWhileStarting = 4;
/// For the file where the tests' output waits, beside those that the main has open as the run starts. A report is
/// written once the round's tests have ended.
constexpr std::size_t kBesideTheTests = 1;

std::size_t OpenDescriptors() {
    std::size_t open = 0;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        ++open;
    }
    // Less the one of the listing itself.
    return open > 0 ? open - 1 : 0;
}

struct Child {
    pid_t id = -1;
    Descriptor output;
};

/// This program again, with `extra` after `command`, its stdout and stderr into one pipe and nothing on its stdin;
/// `outcome`, when there is one, is the writing end of the pipe for its outcome.
Child Spawn(Texts command, const Texts& extra, const Descriptor* outcome) {
    command.insert(command.end(), extra.begin(), extra.end());
    int target = OutcomeDescriptor();
    // A copy onto itself would leave it closed in the child.
    if (outcome && outcome->Get() == target) --target;
    command.push_back(std::string(kChildFlag) + std::to_string(getpid()) +
                      (outcome ? ":" + std::to_string(target) : ""));
    std::vector<char*> pointers;
    for (std::string& text : command) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    auto [reading, writing] = Pipe("a test's output");
    Child child{-1, std::move(reading)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writing.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, writing.Get(), STDERR_FILENO);
    if (outcome) posix_spawn_file_actions_adddup2(&actions, outcome->Get(), target);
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

/// What a report keeps of the output of a test that ended its process: its end, which says the most.
constexpr std::size_t kKeptOutput = 64 * 1024;
/// What a test that waits to be shown holds of its output in memory, beside its end; the rest waits in a file.
constexpr std::size_t kHeldInMemory = 256 * 1024;

/// A file that no name leads to, among the temporary files.
Descriptor UnnamedFile() {
    const char* const folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/test-output-XXXXXX";
    Descriptor file(mkostemp(path.data(), O_CLOEXEC));
    if (!file.IsOpen()) Fail("cannot make a file for the tests' output in " + path);
    unlink(path.c_str());
    return file;
}

/// The one file where the tests that wait to be shown keep what they print beyond kHeldInMemory, so that they take one
/// descriptor between them however many wait. It is emptied whenever none of it is held.
class Spill {
public:
    struct Extent {
        off_t at = 0;
        std::size_t size = 0;
    };

    /// Where `text` now lies in the file.
    Extent Append(std::string_view text) {
        if (!file_.IsOpen()) file_ = UnnamedFile();
        const Extent extent{end_, text.size()};
        while (!text.empty()) {
            const ssize_t count = pwrite(file_.Get(), text.data(), text.size(), end_);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) Fail("cannot keep a test's output in a file");
            text.remove_prefix(count);
            end_ += count;
        }
        held_ += extent.size;
        return extent;
    }

    void Show(const Extent& extent, Console& console) const {
        char buffer[65536];
        for (std::size_t done = 0; done < extent.size;) {
            const ssize_t count =
                pread(file_.Get(), buffer, std::min(sizeof buffer, extent.size - done), extent.at + done);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) Fail("cannot read a test's output back");
            console.Output(std::string_view(buffer, count));
            done += count;
        }
    }

    void Release(const Extent& extent) {
        held_ -= extent.size;
        if (held_ > 0 || end_ == 0) return;
        end_ = 0;
        if (ftruncate(file_.Get(), 0) != 0) Fail("cannot empty the file of the tests' output");
    }

private:
    Descriptor file_;
    off_t end_ = 0;
    std::size_t held_ = 0;
};

Spill& Spilled() {
    static Spill spill;
    return spill;
}

/// What a test printed, held until it can be shown: in memory up to kHeldInMemory and after that in the spill file, so
/// that the tests that wait behind a slow one cost the main little memory and one descriptor. Its end stays for the
/// report.
class Output {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() { Release(); }

    void Add(std::string_view text) {
        total_ += text.size();
        KeepEnd(text);
        if (spilled_.empty() && held_.size() + text.size() <= kHeldInMemory) {
            Append(held_, text, kHeldInMemory);
            return;
        }
        const Spill::Extent extent = Spilled().Append(text);
        if (!spilled_.empty() && spilled_.back().at + static_cast<off_t>(spilled_.back().size) == extent.at) {
            spilled_.back().size += extent.size;
        } else {
            spilled_.push_back(extent);
        }
    }

    /// Shows what is held, which then holds nothing.
    void Show(Console& console) {
        console.Output(held_);
        held_.clear();
        for (const Spill::Extent& extent : spilled_) {
            Spilled().Show(extent, console);
            Spilled().Release(extent);
        }
        spilled_.clear();
    }

    bool Empty() const { return total_ == 0; }
    /// The last kKeptOutput bytes.
    std::string_view End() const { return end_; }
    /// Whether there was more than its end.
    bool Cut() const { return total_ > end_.size(); }
    /// Once the test has been shown and judged.
    void Release() {
        std::string().swap(held_);
        std::string().swap(end_);
        for (const Spill::Extent& extent : spilled_) Spilled().Release(extent);
        spilled_.clear();
    }

private:
    /// Once a text holds more than a little, it makes room for all that it may hold, so that it leaves no smaller
    /// rooms behind as it grows.
    static void Append(std::string& to, std::string_view text, std::size_t most) {
        constexpr std::size_t kLittle = 4096;
        if (to.size() + text.size() > kLittle) to.reserve(most);
        to.append(text);
    }

    void KeepEnd(std::string_view text) {
        if (text.size() > kKeptOutput) text.remove_prefix(text.size() - kKeptOutput);
        if (end_.size() + text.size() > kKeptOutput) end_.erase(0, end_.size() + text.size() - kKeptOutput);
        Append(end_, text, kKeptOutput);
    }

    std::string held_, end_;
    std::vector<Spill::Extent> spilled_;
    std::size_t total_ = 0;
};

/// Valid UTF-8, as a report must be, with U+FFFD for what is not.
std::string AsUtf8(std::string_view text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    return valid;
}

/// How a process ended when that was not by what it told, with which GoogleTest ends with 1 on a failure.
std::string UnusualEnding(int status, const Told& told) {
    if (WIFSIGNALED(status)) return "killed by " + SignalName(WTERMSIG(status));
    const int code = WEXITSTATUS(status);
    const bool toldOfAFailure = (told.test && (told.test->verdict == Verdict::Failed || told.test->suite.Failed())) ||
                                (told.setUp && told.setUp->Failed()) || (told.tearDown && told.tearDown->Failed());
    if (code != 0 && !(code == 1 && toldOfAFailure)) {
        return "exited with status " + std::to_string(code);
    }
    // When the environments' set-up skips, GoogleTest runs no test.
    if (!told.test && !(told.setUp && told.setUp->Skipped())) return "ended without a result";
    return {};
}

/// One test, in a process of its own or none.
struct Run {
    Planned planned;
    pid_t id = -1;
    Descriptor output, outcome;
    /// Readable once the process has ended.
    Descriptor exits;
    Clock::time_point started;
    long long startedAt = 0;
    Output printed;
    /// What the process has told so far, until it has ended and that is read.
    std::string telling;
    Told told;
    bool announced = false, ended = false;
    Ran ran;

    bool IsRunning() const { return id >= 0 && !ended; }
    /// What the environments' set-up recorded in the test's process, once it has told.
    std::optional<Record> SetUp() const { return ended ? told.setUp : Decode(telling).setUp; }
};

void Start(Run& run, const Texts& command) {
    auto [reading, writing] = Pipe("a test's outcome");
    Child child = Spawn(command, {"--gtest_filter=" + run.planned.name}, &writing);
    writing.Close();
    run.id = child.id;
    run.outcome = std::move(reading);
    run.output = std::move(child.output);
    run.started = Clock::now();
    run.startedAt = EpochMilliseconds();
    fcntl(run.outcome.Get(), F_SETFL, O_NONBLOCK);
    fcntl(run.output.Get(), F_SETFL, O_NONBLOCK);
    // glibc 2.36 declares pidfd_open without C linkage.
    run.exits = Descriptor(static_cast<int>(syscall(SYS_pidfd_open, child.id, 0)));
    if (!run.exits.IsOpen()) Fail("cannot watch a test's process");
}

/// Takes what there is to read; at its end, closes the descriptor.
template <typename Take>
void Drain(Descriptor& from, Take take) {
    if (!from.IsOpen()) return;
    char buffer[65536];
    ssize_t count;
    while ((count = read(from.Get(), buffer, sizeof buffer)) > 0) take(std::string_view(buffer, count));
    if (count == 0 || (errno != EAGAIN && errno != EINTR)) from.Close();
}

void Read(Run& run) {
    Drain(run.outcome, [&](std::string_view text) { run.telling.append(text); });
    Drain(run.output, [&](std::string_view text) { run.printed.Add(text); });
}

/// The verdict from what the process told of its test, and from how it ended.
void Judge(Run& run, int status) {
    run.told = Decode(run.telling);
    std::string().swap(run.telling);
    Told& told = run.told;
    if (told.test && told.test->test != run.planned.name) told.test.reset();
    Ran& ran = run.ran;
    ran.planned = run.planned;
    ran.ending = UnusualEnding(status, told);
    if (told.test) {
        ran.outcome = std::move(*told.test);
        told.test.reset();
    } else if (told.setUp && told.setUp->Skipped()) {
        // Here, unlike in the round's first process, the set-up skipped: the test is skipped for what it said.
        ran.outcome = Outcome{run.planned.name, Verdict::Skipped};
        std::ranges::copy_if(told.setUp->parts, std::back_inserter(ran.outcome.parts), &Part::skipped);
    } else {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - run.started);
        ran.outcome = Outcome{run.planned.name, Verdict::Failed, elapsed.count(), run.startedAt};
    }
    if (!ran.ending.empty()) {
        // A report then says why, with what the test printed.
        ran.outcome.verdict = Verdict::Failed;
        const std::string summary = "Process " + ran.ending;
        const std::string printed =
            (run.printed.Cut() ? "\nThe end of its output:\n" : "\n") + AsUtf8(run.printed.End());
        ran.outcome.parts.push_back({false, run.planned.info->file(), run.planned.info->line(),
                                     run.printed.Empty() ? summary : summary + printed, summary});
    }
    run.ended = true;
}

/// Waits until a running test prints, tells or ends, and takes that.
void Await(std::vector<Run>& runs) {
    std::vector<pollfd> waits;
    for (const Run& run : runs) {
        if (!run.IsRunning()) continue;
        for (const Descriptor* watched : {&run.outcome, &run.output, &run.exits}) {
            if (watched->IsOpen()) waits.push_back({watched->Get(), POLLIN, 0});
        }
    }
    if (waits.empty()) return;
    if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) Fail("cannot wait for the tests");
    for (Run& run : runs) {
        if (!run.IsRunning()) continue;
        Read(run);
        int status = 0;
        const pid_t ended = waitpid(run.id, &status, WNOHANG);
        if (ended < 0 && errno != EINTR) Fail("cannot wait for " + run.planned.name);
        if (ended != run.id) continue;
        // What the test started may still hold its pipes: read what is there, and no more.
        Read(run);
        run.outcome.Close();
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
    run.printed.Add(testing::internal::FormatFileLocation(run.planned.info->file(), run.planned.info->line()) +
                    " Skipped\n\n");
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

/// One stage of the environments, as many processes told it: the first one's record, and what the others recorded
/// that it lacks, so that a failure in any of them shows.
void Join(std::optional<Record>& stage, const Record& told) {
    if (!stage) {
        stage = told;
        return;
    }
    for (const Part& part : told.parts) {
        if (std::ranges::find(stage->parts, part) == stage->parts.end()) stage->parts.push_back(part);
    }
    for (const auto& property : told.properties) {
        if (std::ranges::find(stage->properties, property.first, &Properties::value_type::first) ==
            stage->properties.end()) {
            stage->properties.push_back(property);
        }
    }
}

/// A round's tests, started in order, `jobs` at once, and shown in order.
class Schedule {
public:
    Schedule(const std::vector<Planned>& order, const Texts& command, std::size_t jobs, const Round& round,
             Console& console)
        : runs_(order.size()),
          blocks_(Blocks(order, storage_)),
          first_(std::ranges::find_if(order, &Planned::runs) - order.begin()),
          command_(command),
          jobs_(jobs),
          round_(round),
          console_(console) {
        for (std::size_t i = 0; i < order.size(); ++i) runs_[i].planned = order[i];
    }

    std::vector<Ran> RunAll(Record& program) {
        // With no test to run, GoogleTest sets nothing up.
        Environment environment = first_ < runs_.size() ? Environment::Unknown : Environment::Ready;
        while (shown_ < runs_.size()) {
            StartMore();
            Await(runs_);
            if (environment == Environment::Unknown) environment = Decide();
            if (environment == Environment::Skipped) {
                SkipAll();
                break;
            }
            if (environment == Environment::Ready) ShowMore();
        }
        JoinStages(program);
        std::vector<Ran> ran;
        for (Run& run : runs_) ran.push_back(std::move(run.ran));
        return ran;
    }

private:
    enum class Environment { Unknown, Ready, Skipped };

    std::size_t Running() const { return static_cast<std::size_t>(std::ranges::count_if(runs_, &Run::IsRunning)); }

    void StartMore() {
        for (; started_ < runs_.size() && Running() < jobs_; ++started_) {
            Run& run = runs_[started_];
            if (!run.planned.runs) {
                run.ended = true;
                run.ran = {run.planned, Outcome{run.planned.name, Verdict::NotRun}};
            } else if (failed_ && GTEST_FLAG_GET(fail_fast)) {
                SkipAfterFailure(run);
            } else {
                Start(run, command_);
            }
        }
    }

    /// As the set-up of GoogleTest's one process decides its round, the set-up in the first test's process decides
    /// this one; until it has told, nothing of the round is shown, since GoogleTest shows what the set-up recorded
    /// before any test.
    Environment Decide() {
        const Run& first = runs_[first_];
        const std::optional<Record> setUp = first.SetUp();
        if (!setUp) return first.ended ? Environment::Ready : Environment::Unknown;
        if (round_.SetsUp()) console_.EnvironmentsSetUp(*setUp);
        return setUp->Skipped() ? Environment::Skipped : Environment::Ready;
    }

    /// Shows the tests that have ended in order, and what the first one that has not has printed so far.
    void ShowMore() {
        for (; shown_ < started_; ++shown_) {
            Run& run = runs_[shown_];
            Block& block = *blocks_[shown_];
            if (block.runs == 0) continue;
            if (!run.announced) {
                if (shown_ == block.first) console_.SuiteStart(run.planned, block.runs);
                // GoogleTest says nothing of a disabled test once it is skipping.
                if (run.planned.runs)
                    console_.TestStart(run.planned);
                else if (!failed_ || !GTEST_FLAG_GET(fail_fast))
                    console_.Disabled(run.planned);
                run.announced = true;
            }
            run.printed.Show(console_);
            if (!run.ended) break;
            if (run.planned.runs) {
                console_.TestEnd(run.ran);
                block.span.Add(run.ran.outcome);
                failed_ |= !Passed(run.ran);
            }
            // The report keeps what a test printed only where it says why the test failed.
            run.printed.Release();
            if (shown_ == block.last) console_.SuiteEnd(run.planned, block.runs, block.span.Length());
        }
    }

    /// As GoogleTest, which runs no test once the environments' set-up has skipped: the processes end unseen but for
    /// the first, whose output holds what GoogleTest prints then, and each test counts as passed, with no time.
    void SkipAll() {
        while (Running() > 0) Await(runs_);
        Run& first = runs_[first_];
        first.printed.Show(console_);
        if (!first.ran.ending.empty()) console_.TestEnd(first.ran);
        for (std::size_t i = first_; i < runs_.size(); ++i) {
            Run& run = runs_[i];
            if (i == first_ && !run.ran.ending.empty()) continue;
            run.ran = {run.planned, Outcome{run.planned.name, run.planned.runs ? Verdict::Passed : Verdict::NotRun}};
        }
    }

    /// Adds to `program` the stages that GoogleTest runs in this round.
    void JoinStages(Record& program) const {
        std::optional<Record> setUp, tearDown;
        for (const Run& run : runs_) {
            if (round_.SetsUp() && run.told.setUp) Join(setUp, *run.told.setUp);
            if (round_.TearsDown() && run.told.tearDown) Join(tearDown, *run.told.tearDown);
        }
        if (setUp) program.Add(*setUp);
        if (tearDown) program.Add(*tearDown);
    }

    std::vector<Run> runs_;
    std::vector<Block> storage_;
    std::vector<Block*> blocks_;
    /// The first test that runs.
    std::size_t first_;
    const Texts& command_;
    std::size_t jobs_;
    const Round& round_;
    Console& console_;
    std::size_t started_ = 0, shown_ = 0;
    bool failed_ = false;
};

}  // namespace

std::size_t JobsWithinTheLimit(std::size_t jobs) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return jobs;
    const std::size_t first = OpenDescriptors() + kBesideTheTests + kWhileStarting;
    if (limit.rlim_cur < first) return 0;
    return std::min(jobs, 1 + (limit.rlim_cur - first) / kPerTest);
}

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

std::vector<Ran> RunRound(const std::vector<Planned>& order, const Texts& command, std::size_t jobs, const Round& round,
                          Record& program, Console& console) {
    return Schedule(order, command, jobs, round, console).RunAll(program);
}

}  // namespace testmain

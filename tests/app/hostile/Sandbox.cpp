/*
 * Runs trials in a forked child that gives up most of its rights before the first of them, and
 * starts another child after each one that fails. The two processes share a small block of memory,
 * where the child notes the current trial and step, so that the parent knows what to report and
 * where to go on. Each announced step restarts the timers and empties the log, which limits a
 * report to the last step. The child's exit status alone decides whether there is a report.
 */
#include "app/hostile/Sandbox.h"

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "support/TestSupport.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));

/// With the usual quarantine of freed memory, much of the trials' time goes into fresh pages.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=32";
}
#endif

namespace {

// This counts processor time and the next one real time, so a step that sleeps or waits is stopped
// too, only later.
constexpr int kBusySecondsPerStep = 20;
constexpr int kSecondsPerStep = 120;
constexpr std::size_t kLargestBlock = std::size_t{1} << 29;

/// In memory that both processes see.
struct Progress {
    // Equals the number of trials during set-up and shutdown, so that a failure there ends the
    // parent's loop.
    std::size_t trial;
    // A plain array, because the buffer of a std::string would lie in the child's own memory.
    char step[1500];
};

Progress* progress = nullptr;
std::string workFolder;

void Require(bool done, const char* what) {
    if (done) return;
    std::perror(what);
    _exit(EXIT_FAILURE);
}

long LandlockVersion() {
    return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
}

void WriteOnlyBelow(const std::string& folder) {
    // Each version of Landlock knows the rights of the one before, and the next bit.
    const int rightCount = 12 + static_cast<int>(std::min(LandlockVersion(), 3L));
    // Reading is not among the handled rights and so stays free everywhere. Executing is, which
    // keeps the child from starting programs outside the folder.
    const std::uint64_t changes =
        ((1u << rightCount) - 1) & ~(LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR);
    const landlock_ruleset_attr ruleset{changes};
    const long rules = syscall(SYS_landlock_create_ruleset, &ruleset, sizeof ruleset, 0);
    const landlock_path_beneath_attr below{changes, open(folder.c_str(), O_PATH)};
    Require(syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &below, 0) == 0, "landlock rule");
    Require(syscall(SYS_landlock_restrict_self, rules, 0) == 0, "landlock");
}

void ForbidSockets() {
    // A match falls through to the error and anything else skips it, so the caller sees a failed
    // call and the process lives on.
    sock_filter steps[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_socket, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{std::size(steps), steps};
    Require(prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0, "seccomp");
}

[[noreturn]] void GiveUp(const char* reason) {
    std::fprintf(stderr, "%s\n%s", reason, StackTrace::Capture().ToString().c_str());
    _exit(EXIT_FAILURE);
}

void LimitAppetite() {
    for (const int timer : {SIGPROF, SIGALRM}) std::signal(timer, [](int) { GiveUp("it hangs"); });
    std::signal(SIGPIPE, SIG_IGN);
    const rlimit file{kLargestBlock, kLargestBlock};
    setrlimit(RLIMIT_FSIZE, &file);
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, std::size_t size) {
            if (size > kLargestBlock) GiveUp("a huge allocation");
        },
        [](const volatile void*) {});
#elif !defined(__SANITIZE_THREAD__)
    const rlimit memory{4 * kLargestBlock, 4 * kLargestBlock};
    setrlimit(RLIMIT_DATA, &memory);
    std::set_new_handler([] { GiveUp("a huge allocation"); });
#endif
}

[[noreturn]] void RunChild(const Sandbox::Job& job, const std::string& logPath) {
    // The log lies beside the work folder, so it must be opened before writing is restricted.
    // Appending makes output start at the beginning again after Announce has cut the file to
    // nothing.
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, S_IRWXU);
    Require(dup2(log, STDOUT_FILENO) >= 0 && dup2(log, STDERR_FILENO) >= 0, "log");
    Require(chdir(workFolder.c_str()) == 0 && setenv("TMPDIR", workFolder.c_str(), 1) == 0, "folder");
    // Without the second setting, an unprivileged process may install neither the Landlock rules
    // nor the filter.
    Require(prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0, "prctl");
    WriteOnlyBelow(workFolder);
    ForbidSockets();
    LimitAppetite();

    // Nothing may unwind into the test framework's frames, which belong to the parent.
    [&]() noexcept {
        const std::size_t first = std::exchange(progress->trial, job.trials.size());
        Sandbox::Announce("setting up");
        if (job.setUp) job.setUp();
        // The counter itself is shared. If trial 4 ends the process, the parent reports it, steps
        // to 5, and the next child sets up anew and begins there.
        for (progress->trial = first; progress->trial < job.trials.size(); ++progress->trial) {
            job.trials[progress->trial]();
        }
        Sandbox::Announce("shutting down");
        if (job.tearDown) job.tearDown();
    }();
    std::exit(EXIT_SUCCESS);
}

/// From the first line of a sanitizer's report, or else the end.
std::string Excerpt(const std::string& log) {
    constexpr std::size_t kLength = 5000;
    const std::size_t report = std::min(log.find("==ERROR"), log.find("runtime error"));
    // When the report is on the first line, rfind gives npos and adding 1 wraps to 0. Without a
    // report, a log of 7000 bytes is read from byte 2000.
    return log.substr(report != log.npos ? log.rfind('\n', report) + 1 : log.size() - std::min(log.size(), kLength),
                      kLength);
}

}  // namespace

bool Sandbox::IsAvailable() {
    return LandlockVersion() > 0 && prctl(PR_GET_SECCOMP) >= 0;
}

std::vector<std::string> Sandbox::Run(const Job& job) {
    progress = static_cast<Progress*>(
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    std::vector<std::string> reports;
    for (; progress->trial < job.trials.size(); ++progress->trial) {
        const TempFolder scratch;
        workFolder = scratch / "work";
        Files::CreateFolder(workFolder);
        // Otherwise the child would inherit buffered output and write it a second time, into its
        // log.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) RunChild(job, scratch / "log");
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child) throw Error("cannot run a child process");
        if (status == 0) continue;
        reports.push_back(Format("{0}\nended with {1}\n{2}", std::string(progress->step),
                                 WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "a failure",
                                 Excerpt(Files::ReadText(scratch / "log"))));
    }
    munmap(progress, sizeof(Progress));
    return reports;
}

std::string Sandbox::Folder() {
    return workFolder;
}

void Sandbox::Announce(std::string_view step) {
    // At most 1499 characters are copied, which leaves room for the terminator.
    progress->step[step.copy(progress->step, sizeof progress->step - 1)] = '\0';
    Require(ftruncate(STDERR_FILENO, 0) == 0, "log");
    const itimerval busy{.it_value = {kBusySecondsPerStep}};
    setitimer(ITIMER_PROF, &busy, nullptr);
    alarm(kSecondsPerStep);
}

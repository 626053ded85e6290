/*
 * Runs a program with its three standard streams on pipes, started by posix_spawnp or, when it
 * must run as another user, by fork and exec. Its output is taken in only while a wait runs:
 * WaitFor and Wait both loop over ReadMore, which fills the texts of both streams. Wait also reaps
 * the process and stores its status; after that, Signal sends nothing and the destructor has only
 * pipes left to close.
 */
#include "support/HostProcess.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "support/TestSupport.h"

namespace {

constexpr double kPatience = 120;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The pointers lead into `texts` and `more`, so both must outlive the call that uses them. Added
// variables come before the inherited ones, so a lookup that takes the first match, as glibc's
// getenv does, finds the added value.
std::vector<char*> Pointers(std::vector<std::string>& texts, char** more = nullptr) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    while (more && *more) pointers.push_back(*more++);
    pointers.push_back(nullptr);
    return pointers;
}

// The -1 makes a second call harmless, and poll passes over a negative descriptor.
void Close(int& descriptor) {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
}

/// A copy of the program at `path` that any user may run, made once, in a folder that any user may enter: the build
/// may lie in a folder that only its owner may enter, as any under /root does.
std::string SharedCopy(const std::string& path) {
    static const TempFolder folder;
    std::string copy = folder / std::filesystem::path(path).filename().string();
    if (!std::filesystem::exists(copy)) {
        constexpr auto kAnyoneMayRun = std::filesystem::perms(0755);
        std::filesystem::permissions(folder.Path(), kAnyoneMayRun);
        std::filesystem::copy_file(path, copy);
        std::filesystem::permissions(copy, kAnyoneMayRun);
    }
    return copy;
}

std::vector<std::string> WithProgram(std::vector<std::string> arguments, bool shared) {
    const std::string program = ProgramPath("vintora");
    arguments.insert(arguments.begin(), shared ? SharedCopy(program) : program);
    return arguments;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, std::vector<std::string> environment,
                           std::optional<Account> account) {
    // Otherwise a write to a program that has closed its stdin would kill this process; now the
    // write fails and Send can throw. The setting holds for the whole process, and the child
    // inherits it.
    std::signal(SIGPIPE, SIG_IGN);
    int pipes[3][2];
    for (int stream = 0; stream < 3; ++stream) {
        // Close-on-exec keeps this side's ends out of the child, which would never see the end of
        // its stdin while it held the writing end itself. The copies that dup2 makes do not carry
        // the flag.
        if (pipe2(pipes[stream], O_CLOEXEC) != 0) throw Vessa::Error("cannot make a pipe");
    }
    const int failure = account ? StartAs(*account, command, environment, pipes) : Start(command, environment, pipes);
    // The index picks the child's end: 0, the reading end, for stdin, and 1, the writing end, for
    // stdout and stderr. While this process held a writing end, reading that stream would never
    // come to its end.
    for (int stream = 0; stream < 3; ++stream) close(pipes[stream][stream != STDIN_FILENO]);
    input_ = pipes[STDIN_FILENO][1];
    output_.pipe = pipes[STDOUT_FILENO][0];
    log_.pipe = pipes[STDERR_FILENO][0];
    if (failure != 0) {
        // A constructor that throws gets no destructor call, so the pipes are closed here.
        for (int* descriptor : {&input_, &output_.pipe, &log_.pipe}) Close(*descriptor);
        const std::string user = account ? " as user " + std::to_string(account->user) : "";
        throw Vessa::Error("cannot run " + command[0] + user + ": " + std::strerror(failure));
    }
}

int ChildProcess::Start(std::vector<std::string>& command, std::vector<std::string>& environment, int pipes[3][2]) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream = 0; stream < 3; ++stream) {
        posix_spawn_file_actions_adddup2(&actions, pipes[stream][stream != STDIN_FILENO], stream);
    }
    // posix_spawnp returns the error number itself. The lists from Pointers are temporaries that
    // last until the call is over.
    const int failure = posix_spawnp(&id_, command[0].c_str(), &actions, nullptr, Pointers(command).data(),
                                     Pointers(environment, environ).data());
    posix_spawn_file_actions_destroy(&actions);
    return failure;
}

int ChildProcess::StartAs(Account account, std::vector<std::string>& command, std::vector<std::string>& environment,
                          int pipes[3][2]) {
    // posix_spawn cannot change the user, so the child does it before exec, with calls that are safe after fork. It
    // writes why it could not run the program to a pipe that a successful exec closes.
    const std::vector<char*> arguments = Pointers(command);
    // Both lists are made before the fork, since in a process with threads the child could hang on
    // a lock of the allocator.
    const std::vector<char*> variables = Pointers(environment, environ);
    int reason[2];
    if (pipe2(reason, O_CLOEXEC) != 0) return errno;
    id_ = fork();
    if (id_ == 0) {
        for (int stream = 0; stream < 3; ++stream) dup2(pipes[stream][stream != STDIN_FILENO], stream);
        // The user changes last: once root is given up, the groups can no longer be set.
        if (setgroups(0, nullptr) == 0 && setgid(account.group) == 0 && setuid(account.user) == 0) {
            execvpe(arguments[0], arguments.data(), variables.data());
        }
        const int failure = errno;
        [[maybe_unused]] const ssize_t written = write(reason[1], &failure, sizeof failure);
        // Unlike exit, this runs no exit handlers and flushes no stdio buffers, which are copies
        // of the parent's.
        _exit(127);
    }
    int failure = id_ < 0 ? errno : 0;
    // Must come before the read, which would otherwise wait on this process's own writing end.
    // After a successful exec the read gives 0 bytes and `failure` stays 0; for a program that is
    // not found it gives a whole int, ENOENT.
    close(reason[1]);
    if (id_ > 0 && read(reason[0], &failure, sizeof failure) == sizeof failure) {
        // The child that could not exec is reaped at once, as the constructor will throw and
        // nobody else would wait for it.
        waitpid(std::exchange(id_, 0), nullptr, 0);
    }
    close(reason[0]);
    return failure;
}

ChildProcess::~ChildProcess() {
    if (status_ < 0) {
        Signal(SIGKILL);
        waitpid(id_, nullptr, 0);
    }
    for (int* descriptor : {&input_, &output_.pipe, &log_.pipe}) Close(*descriptor);
}

void ChildProcess::Send(std::string_view line) {
    const std::string whole = std::string(line) + '\n';
    if (write(input_, whole.data(), whole.size()) != std::ssize(whole)) {
        throw Vessa::Error("the program no longer reads its input:\n" + log_.text);
    }
}

// A program that reads its stdin to the end needs this before Wait, which does not close the input
// itself.
void ChildProcess::CloseInput() {
    Close(input_);
}

void ChildProcess::Signal(int signal) const {
    // Once the process is reaped, the system may give its id to another one.
    if (status_ < 0) kill(id_, signal);
}

// True means that it is worth looking again, not that text has come: the poll gives up after 100
// ms, so that the deadline is checked often.
bool ChildProcess::ReadMore(double deadline) {
    if ((output_.pipe < 0 && log_.pipe < 0) || Now() > deadline) return false;
    pollfd waits[] = {{output_.pipe, POLLIN, 0}, {log_.pipe, POLLIN, 0}};
    poll(waits, 2, 100);
    for (const pollfd& wait : waits) {
        // A hang-up counts too, even without POLLIN: the read then gives 0, and the stream is
        // closed below.
        if (wait.revents == 0) continue;
        Stream& stream = &wait == waits ? output_ : log_;
        char buffer[16384];
        const ssize_t count = read(stream.pipe, buffer, sizeof buffer);
        count > 0 ? void(stream.text.append(buffer, count)) : Close(stream.pipe);
    }
    return true;
}

bool ChildProcess::WaitFor(Stream& stream, std::string_view text) {
    const double deadline = Now() + kPatience;
    // Looks before it reads, as an earlier wait on either stream may have taken the text in
    // already. With "ready" printed on two lines, the first wait for it leaves `seen` at 5 and the
    // second finds the next one at 6.
    do {
        if (const std::size_t at = stream.text.find(text, stream.seen); at != std::string::npos) {
            stream.seen = at + text.size();
            return true;
        }
    } while (ReadMore(deadline));
    return false;
}

// Drains both streams before it reaps, since a program that fills a pipe nobody reads would never
// end. A second call gives the stored status.
int ChildProcess::Wait() {
    if (status_ >= 0) return status_;
    const double deadline = Now() + kPatience;
    while (ReadMore(deadline)) {
    }
    if (Now() > deadline) Signal(SIGKILL);
    int status = 0;
    rusage usage = {};
    // wait4 rather than waitpid, for the memory figure, which Linux gives in kilobytes.
    wait4(id_, &status, 0, &usage);
    peakKilobytes_ = usage.ru_maxrss;
    // An end by SIGKILL, signal 9, gives 137.
    return status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ProgramPath(std::string_view name) {
    // Found from the test program, so that the build folder may move.
    char self[4096];
    // readlink writes no closing null, so its result sets the length, and a failure's -1 becomes
    // an empty path. From /build/tests/unit the result is /build/tests/../bin/ and the name.
    const std::string_view path(self, std::max<ssize_t>(0, readlink("/proc/self/exe", self, sizeof self)));
    return std::string(path.substr(0, path.rfind('/'))) + "/../bin/" + std::string(name);
}

HostProcess::HostProcess(std::vector<std::string> arguments, std::vector<std::string> environment,
                         std::optional<Account> account)
    : ChildProcess(WithProgram(std::move(arguments), account.has_value()), std::move(environment), account) {}

std::optional<Account> Nobody() {
    const passwd* entry = getpwnam("nobody");
    if (!entry) return std::nullopt;
    return Account{entry->pw_uid, entry->pw_gid};
}

void HandOver(const std::string& folder, Account user) {
    // The iterator below does not visit the folder itself. lchown changes a symbolic link and not
    // what it points to, which may lie outside the folder.
    lchown(folder.c_str(), user.user, user.group);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        lchown(entry.path().c_str(), user.user, user.group);
    }
}

// Parts may not overlap, as each search starts after the part before: "aba" has "ab" then "a", but
// not "ab" then "ba". An empty list gives true.
bool HasInOrder(std::string_view text, const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
        const std::size_t at = text.find(part);
        if (at == text.npos) return false;
        text.remove_prefix(at + part.size());
    }
    return true;
}

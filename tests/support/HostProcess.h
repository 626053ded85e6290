#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

/// The user and the group that a program runs as.
struct Account {
    uid_t user = 0;
    gid_t group = 0;
};

/// `nobody`, for checks that root would pass since it may read and write any file; none where there is no such user.
std::optional<Account> Nobody();
/// Makes `user` the owner of `folder` and of all that it holds, so that only the modes stand in the user's way.
void HandOver(const std::string& folder, Account user);

/// A running program with pipes to its standard streams. It is killed if it still runs when this object goes. Each wait
/// gives up after two minutes, or when the program has ended.
class ChildProcess {
public:
    /// The program is looked for on the PATH. `environment` has "NAME=value" entries to add. With an `account`, the
    /// program runs as that user and group, and in no other group; only root can ask for that. A program that cannot
    /// be started throws, with the reason.
    explicit ChildProcess(std::vector<std::string> command, std::vector<std::string> environment = {},
                          std::optional<Account> account = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Writes one line to its stdin.
    void Send(std::string_view line);
    void CloseInput();
    void Signal(int signal) const;

    // Each wait looks on from where the last one on that stream found its text.
    [[nodiscard]] bool WaitForOutput(std::string_view text) { return WaitFor(output_, text); }
    [[nodiscard]] bool WaitForLog(std::string_view text) { return WaitFor(log_, text); }
    /// The exit status; 128 plus the signal for a program that was killed.
    int Wait();
    /// Once it has ended: the most memory that it held at once, in kilobytes.
    long PeakKilobytes() const { return peakKilobytes_; }

    /// What has been read so far of stdout and of stderr.
    const std::string& Output() const { return output_.text; }
    const std::string& Log() const { return log_.text; }
    int Id() const { return id_; }

private:
    struct Stream {
        int pipe = -1;
        std::string text;
        std::size_t seen = 0;
    };

    /// Each gives 0 once the program runs, else the errno value that says why it does not.
    int Start(std::vector<std::string>& command, std::vector<std::string>& environment, int pipes[3][2]);
    int StartAs(Account account, std::vector<std::string>& command, std::vector<std::string>& environment,
                int pipes[3][2]);
    bool WaitFor(Stream& stream, std::string_view text);
    /// False once both streams have ended, or at `deadline`.
    bool ReadMore(double deadline);

    int id_ = 0;
    int input_ = -1;
    Stream output_;
    Stream log_;
    int status_ = -1;
    long peakKilobytes_ = 0;
};

/// The path of one of the project's programs in this build.
std::string ProgramPath(std::string_view name);

/// The real `vintora`. With an `account`, a copy of it runs that the user may reach wherever the build lies.
class HostProcess : public ChildProcess {
public:
    explicit HostProcess(std::vector<std::string> arguments, std::vector<std::string> environment = {},
                         std::optional<Account> account = {});
};

/// Whether `text` has all the parts, in that order.
bool HasInOrder(std::string_view text, const std::vector<std::string>& parts);

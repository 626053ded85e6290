#pragma once

#include <functional>
#include <string>
#include <vector>

/// Runs code that may do anything in a child process that cannot: it writes only below one folder, opens no socket,
/// starts no program, and is ended when it hangs or asks for a huge block of memory. Call it before any thread starts.
class Sandbox {
public:
    struct Job {
        std::function<void()> setUp;
        std::vector<std::function<void()>> trials;
        std::function<void()> tearDown;
    };

    /// False where the kernel lacks the means.
    static bool IsAvailable();

    /// Gives a report for each trial that ended its process; a new process then goes on with the next one.
    static std::vector<std::string> Run(const Job& job);

    // For the trials.
    /// The working directory, which is empty at first.
    static std::string Folder();
    /// Names what is about to be done, for the report, and gives it a fresh allowance of time.
    static void Announce(std::string_view step);
};

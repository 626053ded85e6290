#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Subscription.h"

namespace Vessa {

enum class LogType { Info, Warning, Error, Assert, Exception };

struct LogEntry {
    LogType type = LogType::Info;
    std::string text;
    /// Where an error, a failed assertion or an exception arose; empty for other lines.
    std::function<std::string()> stack = [] { return std::string(); };
};

/// The engine's log, written to stderr. Any thread may write.
class Log {
public:
    static void Info(std::string_view text) { Write(LogType::Info, text); }
    static void Warning(std::string_view text) { Write(LogType::Warning, text); }
    static void Error(std::string_view text) { Write(LogType::Error, text); }
    static void Exception(const std::exception& error);
    static void Write(LogType type, std::string_view text);

    /// Shows every line to `hook` on the main thread: at once, or in the next frame for a line of another thread.
    /// A line written from inside a hook does not enter the hooks again.
    static Subscription Hook(std::function<void(const LogEntry&)> hook);

    /// From now on `secret` is masked in every line.
    static void Conceal(std::string_view secret);
    /// `text` with the secrets masked, for what leaves the process by another road.
    static std::string Masked(std::string_view text);

private:
    /// The fuzz targets' own hold on the log, which the engine does not define.
    friend struct FuzzLog;

    /// Forgets the secrets concealed so far, which then show in the clear; those concealed later are masked. Only for
    /// a fuzz target, which runs unrelated inputs one after another, where every line would otherwise be searched for
    /// the secrets of all the inputs before it.
    static void ForgetSecrets();
    /// From now on the lines reach the hooks alone, and not stderr: for a fuzz target, whose stderr is the fuzzer's.
    static void KeepOffStderr();
};

/// Runs one callback of the frame loop: an exception is logged and ends only that callback. False when it did.
template <class Action>
bool Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Log::Exception(error);
        return false;
    }
}

}  // namespace Vessa

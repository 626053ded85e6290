#pragma once

#include <exception>
#include <string_view>

#include "engine/Vocabulary.h"
#include "packagefs/runtime/TesselConfig.h"

namespace Vessa {
class Stream;
}

namespace Tessel {

/// The streaming library's log. It always writes: callers test `console()` before their extra diagnostics.
class Debug {
public:
    enum class LogType { Error, Warning, Log };

    static bool console() { return TesselConfig::TesselLog; }

    static void LogError(std::string_view message) { Write(message, LogType::Error); }
    static void SrcLogError(std::string_view message) { LogError(message); }
    static void LogAssert(bool condition, std::string_view message);
    /// `message`, the error's message and its stack, with nothing between them.
    static void LogException(const std::exception& error, std::string_view message);

    /// Warnings go to the engine's plain log.
    static void Warning(std::string_view message) { Write(message, LogType::Warning); }
    static void LogWarning(std::string_view message) { Warning(message); }

    static void Log(std::string_view message) { Write(message, LogType::Log); }
    static void Log(std::string_view first, std::string_view second);
    static void SrcLog(std::string_view message) { Log(message); }
    static void LogProfiler(std::string_view message) { Log(message); }
    static void LogBuild(std::string_view message) { Log(message); }

    /// Reports a damaged file: see `Config::SetClean`.
    static void CleanError(std::string_view message);
    /// Logs an error unless the rest of `stream` has that MD5, in lower case. Closes the stream.
    static void ValFileMD5(std::string_view md5, Stream& stream);
    /// Replaces `message` by a copy made in the shared builder, under its lock.
    static void Enmsg(std::string& message);

private:
    static void Write(std::string_view message, LogType level);
};

/// The package code's log.
class sDebug {
public:
    static void Error(std::string_view text) { Vessa::Log::Error(text); }
    static void LogError(std::string_view text) { Error(text); }
    static void LogException(const std::exception& error);
    static void Log(std::string_view text) { Vessa::Log::Info(text); }
    static void Log(int number) { Log(ToText(number)); }
    static void BundleStream(std::string_view text) { Vessa::Log::Warning(text); }

    // Hooks kept for the package code's call sites. They do nothing.
    static void Assert(bool) {}
    static void Assert(bool, std::string_view) {}
    static void DisplayProgressBar(std::string_view, std::string_view, float) {}
    static void DisplayProgressBar(std::string_view, std::string_view, int, int) {}
    static void ClearProgressBar() {}
    static void CapTime() {}
    /// Leaves the flag as it is.
    static void PassTime(int, bool&) {}

    /// Nothing reads it.
    static inline double capTime = 0;
};

/// The error's message, `separator` and its stack.
std::string WithStack(const std::exception& error, std::string_view separator);

}  // namespace Tessel

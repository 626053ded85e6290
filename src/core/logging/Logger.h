#pragma once

#include "engine/Vocabulary.h"

/// The app's log. Errors are also gathered for the error report, which is posted to `URLSetting::REPORT_ERROR_URL`.
/// Any thread may log; the rest is for the main thread.
class Logger {
public:
    // Who is reporting; the scripts fill these in. They depend on the spelling.
    static inline std::string clientVerstion;
    static inline std::string loginUid;
    static inline std::string localIP;
    static inline std::string platName;
    static inline std::string sceneName = "Launch";
    static inline std::string DEBUG_BUILD_VER = "KEL_ALPHA_1";
    static inline std::string platChannel = "outnet";

    /// Only in debug mode.
    static void Log(std::string_view text);
    static void LogError(std::string_view text);
    static void Assert(bool condition, std::string_view text);
    /// An error with the caller's stack.
    static void LogStackTrace(std::string_view text);

    /// These are written in the next frame, in the order they were queued.
    static void LogToMainThread(std::string text);
    static void LogErrorToMainThread(std::string text);

    /// The scripts call this at a steady rate. Every fifth call posts the gathered errors, unless the last post is
    /// still under way. A batch is sent once, and is dropped while there is no address to send it to.
    static void CheckReportError();

    /// Such as "12 mb".
    static std::string useMemory();

    static void Describe(Type<Logger>& type);
};

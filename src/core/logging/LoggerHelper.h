#pragma once

#include "core/singleton/MonoSingleton.h"

/// Replays the lines that other threads have queued, and makes every error in the engine's log a line of the error
/// report.
class LoggerHelper : public MonoSingleton<LoggerHelper> {
public:
    enum class LOG_TYPE { Log, Error };

    /// Any thread. It brings the helper into being, so that the line is written in the next frame.
    static void LogToMainThread(LOG_TYPE type, std::string msg);

    /// Drops the lines that are still queued.
    void Dispose() override;

    static void Describe(Type<LoggerHelper>& type);

private:
    struct log_info {
        LOG_TYPE type;
        std::string msg;
    };
    struct BackList;

    void Init() override;
    void OnFrame() override;
    void OnDestroy() override { hook_.Cancel(); }
    static void LogHandler(const LogEntry& entry);

    std::vector<log_info> frontList;
    Subscription hook_;
};

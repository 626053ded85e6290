#include "core/logging/LoggerHelper.h"

#include <mutex>

#include "core/logging/Logger.h"
#include "engine/base/Immortal.h"
#include "engine/base/MainThread.h"
#include "engine/frame/FrameLoop.h"
#include "engine/reflect/Type.h"

namespace {

constexpr std::size_t kInitialRoom = 100;

void EnsureHelper() {
    if (!FrameLoop::IsShuttingDown()) LoggerHelper::Instance().Startup();
}

}  // namespace

/// Class-level, since other threads may not touch a component.
struct LoggerHelper::BackList {
    BackList() { records.reserve(kInitialRoom); }

    std::mutex mutex;
    std::vector<log_info> records;
};

void LoggerHelper::LogToMainThread(LOG_TYPE type, std::string msg) {
    BackList& backList = Immortal<BackList>();
    std::unique_lock lock(backList.mutex);
    const bool isFirst = backList.records.empty();
    backList.records.push_back({type, std::move(msg)});
    lock.unlock();

    if (MainThread::IsCurrent()) {
        EnsureHelper();
    } else if (isFirst) {
        MainThread::Post(EnsureHelper);
    }
}

void LoggerHelper::Init() {
    frontList.reserve(kInitialRoom);
    hook_ = Log::Hook(&LogHandler);
}

void LoggerHelper::LogHandler(const LogEntry& entry) {
    if (entry.type >= LogType::Error) Logger::LogError(entry.text + " \n" + entry.stack());
}

void LoggerHelper::OnFrame() {
    {
        BackList& backList = Immortal<BackList>();
        const std::lock_guard lock(backList.mutex);
        backList.records.swap(frontList);
    }
    for (const auto& [type, msg] : frontList) {
        if (type == LOG_TYPE::Error) Logger::LogError(msg);
        if (type == LOG_TYPE::Log) Logger::Log(msg);
    }
    frontList.clear();
}

void LoggerHelper::Dispose() {
    BackList& backList = Immortal<BackList>();
    const std::lock_guard lock(backList.mutex);
    backList.records.clear();
}

void LoggerHelper::Describe(Type<LoggerHelper>& type) {
    DescribeSingleton(type).Method("LogToMainThread", [](LoggerHelper&, LOG_TYPE kind, std::string msg) {
        LogToMainThread(kind, std::move(msg));
    });
}

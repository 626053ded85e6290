#include "core/logging/Logger.h"

#include "core/logging/LoggerHelper.h"
#include "core/settings/GlobalSetting.h"
#include "core/settings/URLSetting.h"
#include "engine/base/Immortal.h"
#include "engine/base/MainThread.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Device.h"
#include "engine/reflect/Type.h"

namespace {

constexpr int kCallsPerBatch = 5;
constexpr int kCounterLimit = 1000;
/// A server that never answers must not keep the gate shut for good.
constexpr float kUploadTimeout = 100;

struct ErrorReport {
    void Add(std::string_view text) {
        const DeviceFacts& device = Device::Facts();
        pending += Format(
            "clientversion:{0} uid: {1} device:{2} ip:{3} platname:{4} platChannel:{5} scenename:{6} "
            "debug_build_ver:{7} \n {8} ",
            Logger::clientVerstion, Logger::loginUid, device.model + "/" + device.uniqueIdentifier, Logger::localIP,
            Logger::platName, Logger::platChannel, Logger::sceneName, Logger::DEBUG_BUILD_VER, text);
        pending += " | \n";
    }

    void Check() {
        const bool isUploading = upload && !upload->IsDone();
        if (++counter % kCallsPerBatch != 0 || isUploading) return;
        if (!pending.empty()) Send();
        if (counter > kCounterLimit) counter = 0;
    }

    void Send() {
        counter = 0;
        if (!URLSetting::REPORT_ERROR_URL.empty()) {
            upload = HttpRequest::Post(URLSetting::REPORT_ERROR_URL, Log::Masked(pending), "text/plain; charset=utf-8",
                                       {.timeout = kUploadTimeout});
        }
        pending.clear();
    }

    std::string pending;
    Ref<HttpRequest> upload;
    int counter = 0;
};

}  // namespace

void Logger::Log(std::string_view text) {
    if (GlobalSetting::DebugMode()) Vessa::Log::Info(text);
}

void Logger::LogError(std::string_view text) {
    if (!MainThread::IsCurrent()) return LogErrorToMainThread(std::string(text));
    Vessa::Log::Error(text);
    if (!text.empty()) Immortal<ErrorReport>().Add(text);
}

void Logger::Assert(bool condition, std::string_view text) {
    if (!condition) LogError("Assert failed! Message:\n" + std::string(text));
}

void Logger::LogStackTrace(std::string_view text) {
    std::string lines = std::string(text) + "\r\n";
    for (const StackTrace::Frame& frame : StackTrace::Capture().Frames()) {
        lines += Format("{0} {1}\r\n", frame.file, frame.function);
    }
    LogError(lines);
}

void Logger::LogToMainThread(std::string text) {
    LoggerHelper::LogToMainThread(LoggerHelper::LOG_TYPE::Log, std::move(text));
}

void Logger::LogErrorToMainThread(std::string text) {
    LoggerHelper::LogToMainThread(LoggerHelper::LOG_TYPE::Error, std::move(text));
}

void Logger::CheckReportError() {
    Immortal<ErrorReport>().Check();
}

std::string Logger::useMemory() {
    return Format("{0} mb", Device::UsedHeapBytes() >> 20);
}

void Logger::Describe(Type<Logger>& type) {
    type.Field("clientVerstion", &clientVerstion)
        .Field("loginUid", &loginUid)
        .Field("localIP", &localIP)
        .Field("platName", &platName)
        .Field("sceneName", &sceneName)
        .Field("DEBUG_BUILD_VER", &DEBUG_BUILD_VER)
        .Field("platChannel", &platChannel)
        .Property("useTime", [] { return 0; })
        .Property("useMemory", &useMemory)
        .Function("Log", [](const Value& value) { Log(value.ToString()); })
        .Function("LogError", &LogError)
        .Function("Assert", &Assert)
        .Function("LogStackTrace", &LogStackTrace)
        .Function("LogToMainThread",
                  [](const std::string& text, const Rest& rest) {
                      LogToMainThread(rest.values.empty() ? text : rest.FormatInto(text));
                  })
        .Function("LogErrorToMainThread", &LogErrorToMainThread)
        .Function("CheckReportError", &CheckReportError)
        .Function("Watch", [] {});
}

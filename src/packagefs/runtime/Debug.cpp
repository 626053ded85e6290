/*
 * Sends the library's messages to the engine's log. `Debug` passes its text through one shared
 * builder first, while `sDebug` writes directly. `CleanError` goes by way of `Config::SetClean`,
 * which comes back through `LogError` once the marker is written.
 */
#include "packagefs/runtime/Debug.h"

#include <mutex>

#include "engine/base/Immortal.h"
#include "packagefs/paths/Config.h"
#include "packagefs/streams/ByteBuffer.h"

namespace Tessel {
namespace {

struct Builder {
    std::mutex mutex;
    std::string sb;
};

}  // namespace

void Debug::LogAssert(bool condition, std::string_view message) {
    if (!condition) LogError(message);
}

void Debug::LogException(const std::exception& error, std::string_view message) {
    LogError(std::string(message) + WithStack(error, ""));
}

void Debug::Log(std::string_view first, std::string_view second) {
    Log(std::string(first).append(second));
}

void Debug::CleanError(std::string_view message) {
    Config::SetClean(message);
}

void Debug::ValFileMD5(std::string_view md5, Stream& stream) {
    // Reads from the stream's current position, so bytes consumed earlier do not count. The
    // comparison is exact.
    const std::string actual = Md5OfRest(stream);
    stream.Close();
    if (actual != md5) LogError("md5 error!!!");
}

void Debug::Enmsg(std::string& message) {
    // Logging may still happen during static destruction, and on the stream and loading threads.
    Builder& builder = Immortal<Builder>();
    // Held until the copy back into `message` is done, since another thread would clear the same
    // text. The engine's log is written after its release.
    const std::lock_guard lock(builder.mutex);
    builder.sb.clear();
    builder.sb.append(message);
    message = builder.sb;
}

void Debug::Write(std::string_view message, LogType level) {
    std::string text(message);
    Enmsg(text);
    Vessa::Log::Write(level == LogType::Error ? Vessa::LogType::Error : Vessa::LogType::Info, text);
}

void sDebug::LogException(const std::exception& error) {
    // `Error` is this class's own function here, not the exception type. "disk full" is logged as
    // "disk full," and then the stack.
    Error(WithStack(error, ","));
}

std::string WithStack(const std::exception& error, std::string_view separator) {
    return std::string(error.what()).append(separator) + StackOf(error);
}

}  // namespace Tessel

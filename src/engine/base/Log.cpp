/*
 * Builds log entries with the secrets masked, writes them to stderr on the calling thread and
 * shows them to the hooks on the main thread. Publish does both, posting the entry when it is
 * called from another thread. The hook table has no lock and relies on being used from the main
 * thread alone, whereas the secrets have a mutex because masking happens on the writer's thread.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include "engine/base/Error.h"
#include "engine/base/Immortal.h"
#include "engine/base/MainThread.h"
#include "engine/base/Text.h"

namespace Vessa {
namespace {

struct Hooks {
    std::map<int, std::function<void(const LogEntry&)>> byId;
    int lastId = 0;
    bool running = false;
};

struct Secrets {
    std::mutex mutex;
    std::set<std::string, std::greater<>> texts;  // A secret comes before its own prefixes.
};

std::atomic<bool> onStderr = true;

void RunHooks(const LogEntry& entry) {
    Hooks& hooks = Immortal<Hooks>();
    if (hooks.running || hooks.byId.empty()) return;
    // Guarded logs an exception from a hook, which leads back here; the flag stops that from
    // recursing.
    hooks.running = true;
    // Iterating over a copy lets a hook add or remove hooks. One removed during the pass is
    // skipped, and one added waits for the next entry.
    for (const auto& [id, hook] : std::map(hooks.byId)) {
        if (hooks.byId.contains(id)) Guarded([&, &run = hook] { run(entry); });
    }
    hooks.running = false;
}

void Publish(LogEntry entry) {
    constexpr std::string_view kPrefixes[] = {"", "[warning] ", "[error] ", "[assert] ", "[exception] "};
    if (onStderr.load(std::memory_order_relaxed)) {
        std::string line = std::string(kPrefixes[static_cast<int>(entry.type)]) + entry.text + '\n';
        if (entry.type == LogType::Exception) line += entry.stack();
        if (!line.ends_with('\n')) line += '\n';
        // A single write keeps lines from different threads from mixing.
        std::fwrite(line.data(), 1, line.size(), stderr);
    }

    if (MainThread::IsCurrent()) {
        RunHooks(entry);
    } else {
        MainThread::Post([entry = std::move(entry)] { RunHooks(entry); });
    }
}

}  // namespace

void Log::Write(LogType type, std::string_view text) {
    LogEntry entry{type, Masked(text)};
    // The trace is captured now but becomes text only when somebody calls stack.
    if (type >= LogType::Error) entry.stack = [trace = StackTrace::Capture(1)] { return trace.ToString(); };
    Publish(std::move(entry));
}

void Log::Exception(const std::exception& error) {
    Publish({LogType::Exception, Masked(error.what()), [stack = Masked(StackOf(error))] { return stack; }});
}

Subscription Log::Hook(std::function<void(const LogEntry&)> hook) {
    Hooks& hooks = Immortal<Hooks>();
    hooks.byId[++hooks.lastId] = std::move(hook);
    return Subscription([id = hooks.lastId] { Immortal<Hooks>().byId.erase(id); });
}

void Log::Conceal(std::string_view secret) {
    Secrets& secrets = Immortal<Secrets>();
    const std::lock_guard lock(secrets.mutex);
    secrets.texts.emplace(secret);
}

std::string Log::Masked(std::string_view text) {
    Secrets& secrets = Immortal<Secrets>();
    const std::lock_guard lock(secrets.mutex);
    std::string masked(text);
    // With "ab" and "abcd" concealed, the longer is replaced first; otherwise "abcd" would leave
    // "***cd".
    for (const std::string& secret : secrets.texts) masked = ReplaceAll(masked, secret, "***");
    return masked;
}

void Log::ForgetSecrets() {
    Secrets& secrets = Immortal<Secrets>();
    const std::lock_guard lock(secrets.mutex);
    secrets.texts.clear();
}

void Log::KeepOffStderr() {
    onStderr = false;
}

}  // namespace Vessa

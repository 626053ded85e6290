/*
 * Records bare return addresses with libbacktrace and turns them into names, files and lines only
 * when a trace is read. Capturing and reading share one `Symbols`, which holds the library's state
 * and the frames found so far for each address. The mutex guards that cache alone, so a capture
 * does not wait for a lookup.
 */
#include "engine/base/StackTrace.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <backtrace.h>
#include <cxxabi.h>

#include "engine/base/Format.h"
#include "engine/base/Immortal.h"

namespace Vessa {
namespace {

void IgnoreError(void*, const char*, int) {}

struct Symbols {
    // The 1 says that several threads may use the state, which `Capture` does without the mutex.
    backtrace_state* state = backtrace_create_state(nullptr, 1, IgnoreError, nullptr);
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::vector<StackTrace::Frame>> known;
};

/// Several frames where calls were inlined, none where the address has no name.
std::vector<StackTrace::Frame> LookUp(backtrace_state* state, std::uintptr_t address) {
    std::vector<StackTrace::Frame> frames;
    const auto add = [](void* data, std::uintptr_t, const char* file, int line, const char* function) {
        if (function && file) {
            static_cast<decltype(frames)*>(data)->push_back({Demangle(function), file, line});
        }
        // Zero asks for the next frame inlined at this address.
        return 0;
    };
    backtrace_pcinfo(state, address, add, IgnoreError, &frames);
    // Calls inlined from system headers are dropped, so a named address may still yield no frames.
    std::erase_if(frames, [](const StackTrace::Frame& frame) { return frame.file.starts_with("/usr/include/"); });
    return frames;
}

}  // namespace

StackTrace StackTrace::Capture(int skip) {
    StackTrace trace;
    const auto add = [](void* data, std::uintptr_t address) {
        auto& self = *static_cast<StackTrace*>(data);
        self.addresses_[self.count_++] = address;
        // Nonzero ends the walk once the array is full; another address would be written past its
        // end.
        return static_cast<int>(self.count_ == self.addresses_.size());
    };
    // The added 1 leaves out `Capture` itself, so a `skip` of 0 begins with its caller.
    backtrace_simple(Immortal<Symbols>().state, skip + 1, add, IgnoreError, &trace);
    return trace;
}

std::vector<StackTrace::Frame> StackTrace::Frames() const {
    Symbols& symbols = Immortal<Symbols>();
    const std::lock_guard lock(symbols.mutex);
    std::vector<Frame> frames;
    for (std::size_t i = 0; i < count_; ++i) {
        // An address without frames is kept too, as an empty list, and is not looked up again.
        const auto [entry, isNew] = symbols.known.try_emplace(addresses_[i]);
        if (isNew) entry->second = LookUp(symbols.state, addresses_[i]);
        frames.insert(frames.end(), entry->second.begin(), entry->second.end());
    }
    return frames;
}

std::string StackTrace::ToString() const {
    constexpr std::size_t kLongestName = 100;
    std::string text;
    for (const Frame& frame : Frames()) {
        text += Format("  at {0} ({1}:{2})\n", frame.function.substr(0, kLongestName), frame.file, frame.line);
    }
    return text;
}

std::string Demangle(const char* name) {
    // The result comes from `malloc`, hence `free`. It is null for a name that cannot be
    // demangled, which is then returned unchanged.
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, nullptr),
                                                            std::free);
    return plain ? plain.get() : name;
}

}  // namespace Vessa

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Vessa {

/// A call stack. Taking one is cheap; names are looked up only when it is read. Any thread.
class StackTrace {
public:
    struct Frame {
        std::string function;
        std::string file;
        int line = 0;
    };

    /// The caller's stack, less its `skip` innermost frames.
    static StackTrace Capture(int skip = 0);

    /// Innermost first.
    std::vector<Frame> Frames() const;
    std::string ToString() const;

private:
    std::array<std::uintptr_t, 24> addresses_{};
    std::size_t count_ = 0;
};

/// The C++ spelling of a linker or `typeid` name.
std::string Demangle(const char* name);

}  // namespace Vessa

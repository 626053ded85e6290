#pragma once

// What every fuzz target shares. A target feeds its bytes to the entry point that the program gives them to, and
// handles what the program handles: an `Error`, or any other exception that the frame loop would log and go on from.
// Anything else (a memory fault, a hang, memory without bound) is a finding.

#include <cstdint>
#include <string_view>

namespace Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs `read` as a frame-loop callback runs: an exception is a handled input.
template <class Read>
int Guarded(Read&& read) {
    try {
        read();
    } catch (const std::exception&) {
    }
    return 0;
}

}  // namespace Fuzz

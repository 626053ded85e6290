#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Vessa {

/// Hashes eight bytes at a step, so that the long asset paths that key most maps hash in a few dozen instructions.
inline std::size_t HashText(std::string_view text) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
    const auto mix = [](std::uint64_t hash, std::uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        return hash ^ (hash >> 29);
    };
    std::uint64_t hash = text.size() * kMultiplier;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        hash = mix(hash, word);
    }
    if (at < text.size()) {
        std::uint64_t word = 0;
        for (std::size_t shift = 0; at < text.size(); ++at, shift += 8) {
            word |= std::uint64_t(static_cast<unsigned char>(text[at])) << shift;
        }
        hash = mix(hash, word);
    }
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return HashText(text); }
};

/// A hash map whose `find` and `contains` take a `std::string_view` without copying it.
template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

}  // namespace Vessa

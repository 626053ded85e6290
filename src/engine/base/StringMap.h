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
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    const auto mix = [](std::uint64_t hash, const char* bytes) {
        std::uint64_t word;
        std::memcpy(&word, bytes, kWord);
        hash = (hash ^ word) * kMultiplier;
        return hash ^ (hash >> 29);
    };
    std::uint64_t hash = text.size() * kMultiplier;
    if (text.size() < kWord) {
        char padded[kWord] = {};
        std::memcpy(padded, text.data(), text.size());
        hash = mix(hash, padded);
    } else {
        std::size_t at = 0;
        for (; at + kWord < text.size(); at += kWord) hash = mix(hash, text.data() + at);
        // The last word ends with the text, and may overlap the one before.
        hash = mix(hash, text.data() + text.size() - kWord);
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

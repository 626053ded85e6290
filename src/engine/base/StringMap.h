#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace Vessa {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

/// A hash map whose `find` and `contains` take a `std::string_view` without copying it.
template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

}  // namespace Vessa

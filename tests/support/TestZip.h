/*
 * Builds a zip in memory: each entry's header and content go to one string, its directory record
 * to another, joined at the end.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Text.h"

/// A zip file that stores each text uncompressed under its name.
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Copies the value's low bytes in memory order, which on a little-endian machine is the order
    // that zip fields need.
    const auto number = [](std::uint64_t value, std::size_t width) {
        return std::string(reinterpret_cast<const char*>(&value), width);
    };
    std::string zip;
    std::string directory;
    for (const auto& [name, content] : entries) {
        const std::string size = number(content.size(), 4);
        const std::string header =
            number(10, 2) + number(0, 8) + number(Vessa::NameHash(content), 4) + size + size + number(name.size(), 4);
        // The directory stores where each entry begins, so this must read the size of `zip` before
        // the entry is appended.
        directory += "PK\1\2" + number(10, 2) + header + std::string(10, 0) + number(zip.size(), 4) + name;
        zip += "PK\3\4" + header + name + content;
    }
    const std::string count = number(entries.size(), 2);
    return zip + directory + "PK\5\6" + number(0, 4) + count + count + number(directory.size(), 4) +
           number(zip.size(), 6);
}
